#pragma once
// The durable prefs store: values live in memory and are saved to <dataDir>/prefs.json.
// Flush, pause and quit save synchronously; a scene switch and the one-second auto-save hand a
// snapshot to a background writer, so a killed process loses at most the last second of changes.

#include "engine/platform/PrefsFile.h"
#include "engine/platform/PrefsSaveSchedule.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/PrefsValues.h"
#include "engine/platform/PrefsWriter.h"

#include <cstdint>
#include <string>

namespace engine {

class FilePrefsStore final : public PrefsStore {
  public:
    /// Loads the values saved in `dataDir` (creating the directory when missing).
    explicit FilePrefsStore(std::string dataDir);
    /// Saves unsaved changes synchronously, then stops the writer.
    ~FilePrefsStore() override;
    FilePrefsStore(const FilePrefsStore&) = delete;
    FilePrefsStore& operator=(const FilePrefsStore&) = delete;

    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// Saves now unless storage already holds every change; true once it does.
    bool Flush() override;

    void Tick(double realSeconds) override;
    void NotifySceneSwitch() override;
    void NotifyPause() override;
    void NotifyQuit() override;

    /// Blocks until the background saves queued so far have finished; for tools and tests.
    void WaitForWrites();
    /// Whether some change is not yet known to be on storage.
    [[nodiscard]] bool HasUnsavedChanges() const;
    /// The main prefs file.
    [[nodiscard]] const std::string& FilePath() const { return file_.Path(); }

  private:
    void Changed(bool changed);
    void SaveInBackground();

    PrefsFile file_;
    PrefsValues values_;
    PrefsSaveSchedule schedule_;
    std::uint64_t generation_ = 0; // counts changes; what the writer reports back against
    PrefsWriter writer_;           // last: its thread must stop before the rest goes away
};

} // namespace engine
