/*
 * Edits go to an in-memory map, and one that alters it marks the store unsaved and arms the save
 * countdown. The timer, a notification or an explicit flush then copies the whole map into the
 * saved one and clears both marks.
 */
#include "engine/platform/MemoryPrefsStore.h"

namespace engine {

std::int32_t MemoryPrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    return values_.GetInt(key, fallback);
}

void MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) { Changed(values_.SetInt(key, value)); }

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    Changed(values_.SetString(key, value));
}

bool MemoryPrefsStore::HasKey(std::string_view key) const { return values_.Has(key); }

void MemoryPrefsStore::DeleteKey(std::string_view key) { Changed(values_.Erase(key)); }

bool MemoryPrefsStore::Flush() {
    Save();
    return true;
}

void MemoryPrefsStore::Tick(double realSeconds) {
    if (schedule_.Advance(realSeconds)) Save();
}

void MemoryPrefsStore::NotifySceneSwitch() { SaveIfChanged(); }
void MemoryPrefsStore::NotifyPause() { SaveIfChanged(); }
void MemoryPrefsStore::NotifyQuit() { SaveIfChanged(); }

void MemoryPrefsStore::Changed(bool changed) {
    if (!changed) return;
    unsaved_ = true;
    // Does not restart a running countdown: edits at 0 s and 0.9 s are both saved at about 1 s.
    schedule_.MarkChanged();
}

void MemoryPrefsStore::Save() {
    saved_ = values_;
    unsaved_ = false;
    // Otherwise a later Tick would count a second save for changes already covered here.
    schedule_.Cancel();
    ++flushCount_;
}

void MemoryPrefsStore::SaveIfChanged() {
    if (unsaved_) Save();
}

} // namespace engine
