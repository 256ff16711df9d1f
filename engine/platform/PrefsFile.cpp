#include "engine/platform/PrefsFile.h"

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Far above any real save (a few kB); stops a runaway or foreign file from eating memory.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

enum class ReadStatus { Ok, Missing, Unreadable, Damaged };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    PrefsValues values;
    std::string problem;
    std::vector<std::string> warnings;
};

std::string ErrnoText(int error) { return std::system_category().message(error); }

// Keys come from the file and may hold anything, so they are shown as JSON strings.
std::string Quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool InInt32Range(double value) {
    return value >= double(std::numeric_limits<std::int32_t>::min()) &&
           value <= double(std::numeric_limits<std::int32_t>::max());
}

// What a value that prefs cannot store is, without dumping a container that may be huge.
std::string Describe(const nlohmann::json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size()) + " element(s)";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " member(s)";
    return std::string("a ") + value.type_name() + " (" + value.dump() + ")";
}

// Fills result.values from the file text; on a damaged file sets result.problem and returns false.
// A single value that prefs cannot hold is skipped with a warning naming its key: the other
// values of the file are still good.
bool Decode(const std::string& text, ReadResult& result) {
    if (text.empty()) {
        result.problem = "the file is empty";
        return false;
    }
    nlohmann::json doc;
    // Prefs hold a flat object, so anything deeper than a few levels is damage.
    if (!ParseJsonText(text, doc, result.problem, {.maxDepth = 16})) return false;
    if (!doc.is_object()) {
        result.problem = std::string("the top level is ") + doc.type_name() + ", not an object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        result.problem = "\"version\" is missing or not an integer";
        return false;
    }
    if (*version != PrefsFile::kVersion) {
        result.problem = "unsupported version " + version->dump();
        return false;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        result.problem = "\"values\" is missing or not an object";
        return false;
    }
    for (const auto& [key, value] : values->items()) {
        bool outOfRange = false;
        if (value.is_number_unsigned()) {
            auto n = value.get<std::uint64_t>();
            if (n <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) result.values.SetInt(key, std::int32_t(n));
            else outOfRange = true;
        } else if (value.is_number_integer()) {
            auto n = value.get<std::int64_t>();
            if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
                result.values.SetInt(key, std::int32_t(n));
            else outOfRange = true;
        } else if (value.is_string()) {
            result.values.SetString(key, value.get_ref<const std::string&>());
            continue;
        } else {
            // Integers too long for 64 bits parse as floats; they are out of range like the rest.
            outOfRange = value.is_number_float() && !InInt32Range(value.get<double>());
            result.warnings.push_back("key " + Quoted(key) + " holds " +
                                      (outOfRange ? value.dump() + ", out of 32-bit range"
                                                  : Describe(value) + ", which prefs cannot store") +
                                      "; skipped");
            continue;
        }
        if (outOfRange)
            result.warnings.push_back("key " + Quoted(key) + " holds " + value.dump() + ", out of 32-bit range; skipped");
    }
    return true;
}

ReadResult ReadPrefs(const std::string& path) {
    ReadResult result;
    // Non-blocking, regular files only: a FIFO or device planted in place of the file must not
    // hang the game at start.
    FileText file = ReadFileText(path, kMaxFileBytes);
    switch (file.status) {
    case FileTextStatus::Ok:
        result.status = ReadStatus::Ok;
        break;
    case FileTextStatus::Missing:
        result.status = ReadStatus::Missing;
        break;
    case FileTextStatus::NotRegular:
    case FileTextStatus::TooLarge:
        result.status = ReadStatus::Damaged;
        break;
    case FileTextStatus::Unreadable:
        result.status = ReadStatus::Unreadable;
        break;
    }
    result.problem = file.problem;
    if (result.status == ReadStatus::Ok && !Decode(file.text, result)) {
        result.status = ReadStatus::Damaged;
        result.values = {};
        result.warnings.clear();
    }
    return result;
}

std::string Encode(const PrefsValues& values) {
    // Plain json (a sorted map) rather than ordered_json, whose inserts are linear searches.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values.Entries()) {
        std::visit([&entries, &k = key](const auto& v) { entries.emplace(k, v); }, value);
    }
    nlohmann::json doc = {{"version", PrefsFile::kVersion}, {"values", std::move(entries)}};
    try {
        return doc.dump(1) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // Texts are meant to be UTF-8; a stray byte must not cost the whole save.
        Log::Warning("prefs: a key or text is not valid UTF-8; saving it with replacement characters");
        return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Makes renames inside `dir` durable. Filesystems that cannot sync a directory are accepted.
bool SyncDirectory(const std::string& dir, std::string& problem) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = ErrnoText(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!ok) problem = ErrnoText(errno);
    ::close(fd);
    return ok;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames a damaged file out of the way under a name no other prefs file uses; returns the new
// path, or an empty string with `problem` set.
std::string MoveAside(const std::string& path, std::string& problem) {
    std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    struct stat info {};
    for (int n = 2; ::lstat(target.c_str(), &info) == 0; ++n) {
        if (n > 1000) {
            problem = "too many damaged copies already";
            return {};
        }
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        problem = ErrnoText(errno);
        return {};
    }
    return target;
}

std::string NormalisedDir(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir.empty() ? std::string(".") : dir;
}

// Moves a damaged or unreadable file aside (an unreadable one may still hold good values, so the
// next save must not rename over it) and says what was done, for the one error line reporting it.
std::string Dispose(const std::string& path, const ReadResult& read) {
    std::string what = read.status == ReadStatus::Unreadable ? "cannot be read (" + read.problem + "); "
                                                             : "is damaged (" + read.problem + "); ";
    std::string problem;
    std::string moved = MoveAside(path, problem);
    return what + (moved.empty() ? "could not move it aside (" + problem + ")" : "moved it to " + moved);
}

void LogWarnings(const std::string& path, const ReadResult& read) {
    for (const std::string& w : read.warnings) Log::Warningf("prefs: {}: {}", path, w);
}

} // namespace

PrefsFile::PrefsFile(std::string dataDir)
    : dataDir_(NormalisedDir(std::move(dataDir))), path_(dataDir_ + "/prefs.json"),
      backupPath_(path_ + ".bak"), tempPath_(path_ + ".tmp") {
    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    if (error) Log::Errorf("prefs: cannot create the data directory {}: {}", dataDir_, error.message());
}

PrefsValues PrefsFile::Load() {
    ReadResult main = ReadPrefs(path_);
    if (main.status == ReadStatus::Ok) {
        mainIsGood_ = true;
        LogWarnings(path_, main);
        return std::move(main.values);
    }
    mainIsGood_ = false;
    if (main.status != ReadStatus::Missing)
        Log::Errorf("prefs: {} {}; falling back to the backup {}", path_, Dispose(path_, main), backupPath_);

    ReadResult backup = ReadPrefs(backupPath_);
    switch (backup.status) {
    case ReadStatus::Ok:
        LogWarnings(backupPath_, backup);
        if (main.status == ReadStatus::Missing)
            Log::Warningf("prefs: {} is missing; loaded {} values from the backup {}", path_, backup.values.Size(),
                          backupPath_);
        else
            Log::Infof("prefs: loaded {} values from the backup {}", backup.values.Size(), backupPath_);
        return std::move(backup.values);
    case ReadStatus::Missing:
        if (main.status == ReadStatus::Missing)
            Log::Infof("prefs: no saved prefs in {}; starting empty", dataDir_);
        else
            Log::Warningf("prefs: there is no backup {}; starting with empty prefs", backupPath_);
        return {};
    case ReadStatus::Unreadable:
    case ReadStatus::Damaged:
        Log::Errorf("prefs: the backup {} {}; starting with empty prefs", backupPath_, Dispose(backupPath_, backup));
        return {};
    }
    return {};
}

bool PrefsFile::Save(const PrefsValues& values) {
    std::string text;
    try {
        text = Encode(values);
    } catch (const std::exception& e) {
        Log::Errorf("prefs: cannot encode the values for {}: {}", path_, e.what());
        return false;
    }

    int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Errorf("prefs: cannot create {}: {}", tempPath_, ErrnoText(errno));
        return false;
    }
    if (stepHook_) stepHook_(SaveStep::TempCreated);
    std::string problem;
    if (!WriteAll(fd, text)) problem = "write failed: " + ErrnoText(errno);
    else if (::fsync(fd) != 0) problem = "fsync failed: " + ErrnoText(errno);
    if (::close(fd) != 0 && problem.empty()) problem = "close failed: " + ErrnoText(errno);
    if (!problem.empty()) {
        Log::Errorf("prefs: cannot save {}: {}", tempPath_, problem);
        ::unlink(tempPath_.c_str());
        return false;
    }
    if (stepHook_) stepHook_(SaveStep::TempWritten);

    // Rotating by rename leaves a moment with no prefs.json, but the backup is then the complete
    // previous save, which the loader falls back to.
    bool rotated = false;
    if (mainIsGood_) {
        if (::rename(path_.c_str(), backupPath_.c_str()) == 0) rotated = true;
        else if (errno != ENOENT)
            Log::Warningf("prefs: cannot keep {} as the backup {}: {}", path_, backupPath_, ErrnoText(errno));
    }
    if (stepHook_) stepHook_(SaveStep::BackupRotated);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        Log::Errorf("prefs: cannot rename {} to {}: {}", tempPath_, path_, ErrnoText(errno));
        ::unlink(tempPath_.c_str());
        if (rotated) mainIsGood_ = false;
        return false;
    }
    mainIsGood_ = true;
    if (stepHook_) stepHook_(SaveStep::Replaced);
    if (!SyncDirectory(dataDir_, problem)) {
        Log::Errorf("prefs: saved {} but cannot sync the directory {}: {}", path_, dataDir_, problem);
        return false;
    }
    return true;
}

} // namespace engine
