#include "engine/platform/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    ReapFinished();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // posix_spawnp takes non-const strings; neither is written to.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warningf("open URL: cannot start {}: {}", program_, std::strerror(rc));
        return false;
    }
    Log::Infof("open URL: {} {}", program_, url);
    std::lock_guard lock(mutex_);
    children_.push_back(pid);
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

std::vector<int> DesktopUrlOpener::WaitForOpeners() {
    std::vector<pid_t> children;
    {
        std::lock_guard lock(mutex_);
        children.swap(children_);
    }
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        pid_t done = 0;
        do {
            done = waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        codes.push_back(done == pid ? ExitCode(status) : -1);
    }
    return codes;
}

} // namespace engine
