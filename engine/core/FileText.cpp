/*
 * Reads a whole regular file into memory under a size cap. The path is opened first and the checks
 * run on the open descriptor, so the file that was checked is the one that is read, even if the
 * path is replaced meanwhile. Each failure sets a status and a readable problem.
 */
#include "engine/core/FileText.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

FileText ReadFileText(const std::string& path, std::size_t maxBytes) {
    FileText result;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before its type could be checked.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        // ENOTDIR: a parent of the path is not a directory, so the file cannot exist either.
        result.status = error == ENOENT || error == ENOTDIR ? FileTextStatus::Missing : FileTextStatus::Unreadable;
        result.problem = result.status == FileTextStatus::Missing ? "no such file" : ErrnoText(error);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.status = FileTextStatus::Unreadable;
        result.problem = ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.status = FileTextStatus::NotRegular;
        result.problem = S_ISDIR(info.st_mode) ? "a directory, not a file"
                                               : std::string(KindOf(info.st_mode)) + ", not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.status = FileTextStatus::TooLarge;
        result.problem = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                         "-byte limit";
    } else {
        // The size is just a hint for the allocation; the loop reads until the end, whatever the
        // file's length has become.
        result.text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        result.status = FileTextStatus::Ok;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal arrived before any data was read, so trying again loses nothing.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.status = FileTextStatus::Unreadable;
                result.problem = ErrnoText(errno);
                break;
            }
            if (n == 0) break;
            result.text.append(buffer, static_cast<std::size_t>(n));
            // Checked after appending, so text can pass the cap by at most one buffer. Exactly
            // maxBytes is still accepted.
            if (result.text.size() > maxBytes) {
                result.status = FileTextStatus::TooLarge;
                result.problem = "grew past the " + std::to_string(maxBytes) + "-byte limit while being read";
                break;
            }
        }
    }
    ::close(fd);
    // A read that failed midway leaves partial text, which must not reach the caller.
    if (!result.Ok()) result.text.clear();
    return result;
}

} // namespace engine
