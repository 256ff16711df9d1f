#pragma once
// The prefs file on disk: <dataDir>/prefs.json, with the previous good save kept as
// prefs.json.bak. A save never leaves a moment where neither file is complete, so a process
// killed at any point still finds its values. Not thread-safe: the owner serialises calls.
//
// Format: {"version": 1, "values": {"Cash": 120, "PlayerName": "Ana"}} — ints are JSON integers,
// texts JSON strings.

#include "engine/platform/PrefsValues.h"

#include <functional>
#include <string>

namespace engine {

class PrefsFile {
  public:
    static constexpr int kVersion = 1;

    /// The points between the steps of a save, in order.
    enum class SaveStep { TempCreated, TempWritten, BackupRotated, Replaced };

    /// Uses `dataDir` (created when missing; a failure is logged and shows again on each save).
    explicit PrefsFile(std::string dataDir);

    /// Reads the saved values. A missing main file falls back to the backup; a damaged one is
    /// moved aside to prefs.json.damaged-<time>, logged as one error line, and the backup is used.
    /// Never throws; with nothing usable the result is empty.
    PrefsValues Load();
    /// Writes `values` to a temp file, syncs it and renames it over prefs.json after rotating the
    /// old one to the backup; true once it reached storage. Failures are logged and leave the
    /// previous files intact.
    bool Save(const PrefsValues& values);

    /// Calls `hook` at each step of every save, so crash tests can kill the process exactly there.
    void SetSaveStepHook(std::function<void(SaveStep)> hook) { stepHook_ = std::move(hook); }

    /// <dataDir>/prefs.json, the file a load reads first.
    [[nodiscard]] const std::string& Path() const { return path_; }
    /// <dataDir>/prefs.json.bak, the previous complete save.
    [[nodiscard]] const std::string& BackupPath() const { return backupPath_; }
    /// <dataDir>/prefs.json.tmp, where a save writes before the rename.
    [[nodiscard]] const std::string& TempPath() const { return tempPath_; }

  private:
    std::string dataDir_;
    std::string path_;
    std::string backupPath_;
    std::string tempPath_;
    // Only a main file known to be complete may become the backup; otherwise a damaged file that
    // could not be moved aside would push out the good backup.
    bool mainIsGood_ = false;
    std::function<void(SaveStep)> stepHook_;
};

} // namespace engine
