#pragma once
// A linked GLSL program. Needs a current context.

#include "engine/render/GlApi.h"

#include <string>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (with the compiler's log, naming `name`) when either fails.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Destroy();
    void Use() const;
    /// Location of a uniform, -1 when the program has none of that name (GL ignores -1).
    [[nodiscard]] GLint Uniform(const char* uniformName) const;

  private:
    GLuint program_ = 0;
};

} // namespace engine
