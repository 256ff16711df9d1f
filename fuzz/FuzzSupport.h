#pragma once
// Shared by the fuzz targets: a scratch file per process for loaders that read paths, and one
// way to fail that libFuzzer records as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fuzz {

/// $TMPDIR (or /tmp)/<name>_<pid>/, created on first use.
inline std::string ScratchDir(const std::string& name) {
    static const char* tmp = std::getenv("TMPDIR");
    static const std::string dir =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "_" + std::to_string(::getpid());
    static const bool made = (std::system(("mkdir -p " + dir).c_str()), true);
    (void)made;
    return dir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

[[noreturn]] inline void Fail(const char* target, const std::string& what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s\n%s\n", target, what.c_str(), detail.c_str());
    std::abort();
}

} // namespace fuzz
