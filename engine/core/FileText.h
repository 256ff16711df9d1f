#pragma once
// Reading a whole input file that comes from outside the program (a save, a configuration, an
// asset): only regular files, never more than a cap, and a failure that says what the path is.

#include <cstddef>
#include <string>

namespace engine {

/// Far above any file the game reads (the largest asset is a few hundred kB).
inline constexpr std::size_t kMaxInputFileBytes = 16u * 1024u * 1024u;

enum class FileTextStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct FileText {
    FileTextStatus status = FileTextStatus::Missing;
    std::string text;
    /// Empty when Ok; otherwise what the path is: "no such file", "a directory, not a file", "a FIFO,
    /// not a regular file", "20000000 bytes, more than the 16777216-byte limit", or the system's reason.
    std::string problem;

    [[nodiscard]] bool Ok() const { return status == FileTextStatus::Ok; }
};

/// Reads `path` whole. Opens without blocking (a FIFO never hangs the caller), refuses anything
/// but a regular file and anything larger than `maxBytes` (also when it grows while read).
[[nodiscard]] FileText ReadFileText(const std::string& path, std::size_t maxBytes = kMaxInputFileBytes);

} // namespace engine
