/*
 * Owns one GL program object and builds it from a vertex and a fragment source. Build compiles
 * both stages, links them and logs the driver's message on failure, leaving program_ at 0. Every
 * call that touches a live program, the destructor included, needs its GL context current.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log is a valid empty string when the driver reports length
    // 0.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Errorf("Renderer: {} {} shader does not compile: {}", name,
                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    Destroy();
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    // The old program goes first, so a failed rebuild leaves none rather than the previous one.
    Destroy();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Tested only after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    Log::Errorf("Renderer: {} program does not link: {}", name, log.data());
    Destroy();
    return false;
}

void GlProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

GLint GlProgram::Uniform(const char* uniformName) const {
    // Asking GL about program 0 would raise an error. Locations belong to one link, so fetch them
    // again after Build.
    return program_ ? glGetUniformLocation(program_, uniformName) : -1;
}

} // namespace engine
