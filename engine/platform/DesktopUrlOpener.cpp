/*
 * Starts one child process per address and keeps its pid until its exit status has been collected.
 * Launch appends to children_, ReapFinished polls that list without blocking, and WaitForOpeners
 * takes the whole list and blocks until those children end. mutex_ guards the list, which may be
 * used from several threads.
 */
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
// The exit code is present only after a normal exit: exit(3) gives 3, while a child ended by a
// signal gives -1.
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
    // posix_spawnp returns the error number itself instead of setting errno, so rc is what
    // strerror gets below; pid is meaningful only when rc is 0.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warningf("open URL: cannot start {}: {}", program_, std::strerror(rc));
        return false;
    }
    Log::Infof("open URL: {} {}", program_, url);
    std::lock_guard lock(mutex_);
    children_.push_back(Child{pid, std::nullopt});
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    std::lock_guard lock(mutex_);
    for (Child& child : children_) {
        if (child.exitCode) continue;
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child still running, which leaves exitCode empty
        // for the next pass. ECHILD means there is no such child left to wait for, so -1 ends the
        // polling.
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) child.exitCode = ExitCode(status);
        else if (done < 0 && errno == ECHILD) child.exitCode = -1;
    }
    // The codes wait for WaitForOpeners; a game that never asks keeps only the latest ones.
    std::size_t finished = 0;
    for (const Child& child : children_) finished += child.exitCode.has_value();
    // Drops the oldest finished entries first and steps over running ones, whose pids are still
    // needed: with 66 finished, the first two finished go.
    for (auto it = children_.begin(); finished > kMaxFinishedKept && it != children_.end();) {
        if (it->exitCode) {
            it = children_.erase(it);
            --finished;
        } else {
            ++it;
        }
    }
}

std::vector<int> DesktopUrlOpener::WaitForOpeners() {
    std::vector<Child> children;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out under the lock lets the waits below block without holding mutex_,
        // and keeps ReapFinished from collecting the same children.
        children.swap(children_);
    }
    std::vector<int> codes;
    for (const Child& child : children) {
        if (child.exitCode) {
            codes.push_back(*child.exitCode);
            continue;
        }
        int status = 0;
        pid_t done = 0;
        // A signal can interrupt the blocking wait before the child ends, so EINTR means try
        // again.
        do {
            done = waitpid(child.pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        codes.push_back(done == child.pid ? ExitCode(status) : -1);
    }
    return codes;
}

} // namespace engine
