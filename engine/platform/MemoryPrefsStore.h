#pragma once
// A prefs store that never touches the disk, for tests: it follows the same save policy as the
// file store and counts the saves it would have made.

#include "engine/platform/PrefsSaveSchedule.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/PrefsValues.h"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
  public:
    MemoryPrefsStore() = default;
    /// Starts with these values, as if loaded from storage.
    explicit MemoryPrefsStore(PrefsValues values) : values_(std::move(values)) {}

    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// Counts a save (even of an unchanged store, so tests see that the call was made).
    bool Flush() override;

    void Tick(double realSeconds) override;
    void NotifySceneSwitch() override;
    void NotifyPause() override;
    void NotifyQuit() override;

    /// Saves so far: explicit Flush calls plus automatic saves of a changed store.
    [[nodiscard]] int FlushCount() const { return flushCount_; }
    /// Whether something changed since the last save.
    [[nodiscard]] bool HasUnsavedChanges() const { return unsaved_; }
    /// The values as the last save left them in "storage".
    [[nodiscard]] const PrefsValues& SavedValues() const { return saved_; }
    /// The current values.
    [[nodiscard]] const PrefsValues& Values() const { return values_; }

  private:
    void Changed(bool changed);
    void Save();
    void SaveIfChanged();

    PrefsValues values_;
    PrefsValues saved_ = values_;
    PrefsSaveSchedule schedule_;
    bool unsaved_ = false;
    int flushCount_ = 0;
};

} // namespace engine
