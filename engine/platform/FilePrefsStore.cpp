/*
 * Serves reads and writes from values in memory and decides when they reach the file. A change
 * raises generation_ and marks the schedule; Tick and scene switches then post a snapshot to the
 * writer, while Flush writes before it returns. Comparing generation_ with the writer's last
 * written generation shows whether a save is still needed.
 */
#include "engine/platform/FilePrefsStore.h"

namespace engine {

// Members are initialised in declaration order, so file_ exists before values_ is loaded through
// it and writer_ receives it.
FilePrefsStore::FilePrefsStore(std::string dataDir)
    : file_(std::move(dataDir)), values_(file_.Load()), writer_(file_) {}

FilePrefsStore::~FilePrefsStore() { Flush(); }

std::int32_t FilePrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    return values_.GetInt(key, fallback);
}

void FilePrefsStore::SetInt(std::string_view key, std::int32_t value) { Changed(values_.SetInt(key, value)); }

std::string FilePrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void FilePrefsStore::SetString(std::string_view key, std::string_view value) {
    Changed(values_.SetString(key, value));
}

bool FilePrefsStore::HasKey(std::string_view key) const { return values_.Has(key); }

void FilePrefsStore::DeleteKey(std::string_view key) { Changed(values_.Erase(key)); }

bool FilePrefsStore::Flush() {
    // The write below covers what the scheduled auto-save would have saved, so that one is
    // dropped.
    schedule_.Cancel();
    if (!HasUnsavedChanges()) return true;
    return writer_.WriteNow(values_, generation_);
}

void FilePrefsStore::Tick(double realSeconds) {
    if (schedule_.Advance(realSeconds)) SaveInBackground();
}

void FilePrefsStore::NotifySceneSwitch() {
    schedule_.Cancel();
    if (HasUnsavedChanges()) SaveInBackground();
}

// The OS may kill a paused app without warning, so pause does not leave the save to the thread.
void FilePrefsStore::NotifyPause() { Flush(); }

void FilePrefsStore::NotifyQuit() { Flush(); }

void FilePrefsStore::WaitForWrites() { writer_.WaitIdle(); }

// With generation_ at 5 and generation 4 written, one change is still unsaved; a snapshot merely
// posted does not count.
bool FilePrefsStore::HasUnsavedChanges() const { return writer_.WrittenGeneration() != generation_; }

void FilePrefsStore::Changed(bool changed) {
    // A call that altered nothing leaves the generation and the schedule alone, so it causes no
    // save.
    if (!changed) return;
    ++generation_;
    schedule_.MarkChanged();
}

void FilePrefsStore::SaveInBackground() { writer_.Post(values_, generation_); }

} // namespace engine
