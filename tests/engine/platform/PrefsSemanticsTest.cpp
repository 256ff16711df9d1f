// What a key holds after a sequence of writes, the same for every store and after a restart.

#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "tests/engine/platform/PrefsTestDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Passed as the default to each GetInt check, so an int that must not be there reads as -7. One
// case also stores -7 itself, and then only HasKey can tell the stored value from the default.
constexpr std::int32_t kIntFallback = -7;
const std::string kTextFallback = "fallback";

// -2147483648 has no positive counterpart in 32 bits, so a store that parsed the digits first and
// negated them afterwards would overflow on it.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// What one key must read as: an int, a text, or nothing.
struct Expect {
    std::string key;
    // Empty means GetInt must hand back the fallback. Zero is a real value: {"Cash", 0, {}}
    // demands that the key exists, {"Cash", {}, {}} that it does not.
    std::optional<std::int32_t> intValue;
    // No row sets both this and intValue, because a key holds one type at a time. With both empty
    // the key must be absent.
    std::optional<std::string> textValue;
};

// One row of the table. The writes go through the PrefsStore base, so the same lambda drives the
// memory store and the file store.
struct Case {
    const char* name;
    std::function<void(PrefsStore&)> writes;
    // May name keys that were never written, such as "cash" beside "Cash", to prove that they stay
    // absent.
    std::vector<Expect> expects;
};

std::vector<Case> Cases() {
    using namespace std::string_literals;
    // The `s` suffix in the escapes row keeps the literal's full length. Converted from a plain
    // char pointer, the text would stop at the NUL, right after "d", in both the write and the
    // expectation.
    return {
        {"missing key reads as both fallbacks", [](PrefsStore&) {}, {{"Cash", {}, {}}}},
        {"int", [](PrefsStore& s) { s.SetInt("Cash", 120); }, {{"Cash", 120, {}}}},
        {"zero int is present", [](PrefsStore& s) { s.SetInt("Cash", 0); }, {{"Cash", 0, {}}}},
        {"int equal to the fallback is present", [](PrefsStore& s) { s.SetInt("Cash", kIntFallback); },
         {{"Cash", kIntFallback, {}}}},
        {"negative and extreme ints",
         [](PrefsStore& s) {
             s.SetInt("Min", kMin);
             s.SetInt("Max", kMax);
             s.SetInt("MinusOne", -1);
         },
         {{"Min", kMin, {}}, {"Max", kMax, {}}, {"MinusOne", -1, {}}}},
        {"text", [](PrefsStore& s) { s.SetString("PlayerName", "Ana"); }, {{"PlayerName", {}, "Ana"}}},
        {"empty text is present", [](PrefsStore& s) { s.SetString("PlayerName", ""); }, {{"PlayerName", {}, ""}}},
        {"digit text is not an int", [](PrefsStore& s) { s.SetString("CurrentLevel", "12"); },
         {{"CurrentLevel", {}, "12"}}},
        {"text with quotes, escapes, newline, NUL and UTF-8",
         [](PrefsStore& s) { s.SetString("Note", "a\"b\\c\nd\0e \xC3\xA9\xE2\x82\xAC"s); },
         {{"Note", {}, "a\"b\\c\nd\0e \xC3\xA9\xE2\x82\xAC"s}}},
        {"overwriting an int keeps the last",
         [](PrefsStore& s) {
             s.SetInt("Cash", 1);
             s.SetInt("Cash", 2);
         },
         {{"Cash", 2, {}}}},
        {"text replaces int",
         [](PrefsStore& s) {
             // The old 5 must not survive under the new text: afterwards GetInt has to give -7 and
             // GetString "20240101".
             s.SetInt("TIMER_KEY", 5);
             s.SetString("TIMER_KEY", "20240101");
         },
         {{"TIMER_KEY", {}, "20240101"}}},
        {"int replaces text",
         [](PrefsStore& s) {
             s.SetString("TIMER_KEY", "20240101");
             s.SetInt("TIMER_KEY", 5);
         },
         {{"TIMER_KEY", 5, {}}}},
        {"delete removes either type",
         [](PrefsStore& s) {
             s.SetInt("Cash", 3);
             s.SetString("PlayerName", "Ana");
             s.DeleteKey("Cash");
             s.DeleteKey("PlayerName");
         },
         {{"Cash", {}, {}}, {"PlayerName", {}, {}}}},
        {"deleting a missing key leaves others",
         [](PrefsStore& s) {
             s.SetInt("Cash", 3);
             s.DeleteKey("Gems");
         },
         {{"Cash", 3, {}}, {"Gems", {}, {}}}},
        {"set after delete",
         [](PrefsStore& s) {
             s.SetInt("Cash", 3);
             s.DeleteKey("Cash");
             // Written back as the other type, so neither the deletion nor the earlier 3 may show
             // through.
             s.SetString("Cash", "x");
         },
         {{"Cash", {}, "x"}}},
        {"keys with digit suffixes are distinct",
         [](PrefsStore& s) {
             s.SetInt("SelectedSkins", 100);
             s.SetInt("SelectedSkins3", 3);
             s.SetInt("SelectedSkins30", 30);
             // A store that split off the suffix and parsed it as a number would confuse "03" with
             // "3" and overwrite the int 3.
             s.SetString("SelectedSkins03", "zero-three");
         },
         {{"SelectedSkins", 100, {}},
          {"SelectedSkins3", 3, {}},
          {"SelectedSkins30", 30, {}},
          {"SelectedSkins03", {}, "zero-three"},
          {"SelectedSkins4", {}, {}}}},
        {"keys are case-sensitive", [](PrefsStore& s) { s.SetInt("Cash", 9); },
         {{"Cash", 9, {}}, {"cash", {}, {}}, {"CASH", {}, {}}}},
        {"odd keys", [](PrefsStore& s) {
             s.SetInt("", 1);
             s.SetInt("with space", 2);
             s.SetInt("quote\"key", 3);
             s.SetInt("version", 4); // the file's header field must not collide with a key
         },
         {{"", 1, {}}, {"with space", 2, {}}, {"quote\"key", 3, {}}, {"version", 4, {}}}},
    };
}

enum class StoreKind { Memory, File, FileAfterRestart };

// Reads each key in both types, whatever was stored. For text "12" under "CurrentLevel" it wants
// HasKey true, GetInt -7 and GetString "12". EXPECT rather than ASSERT lets the remaining keys be
// checked after a mismatch.
void CheckExpectations(const PrefsStore& store, const std::vector<Expect>& expects) {
    for (const Expect& e : expects) {
        SCOPED_TRACE("key \"" + e.key + "\"");
        EXPECT_EQ(store.HasKey(e.key), e.intValue.has_value() || e.textValue.has_value());
        EXPECT_EQ(store.GetInt(e.key, kIntFallback), e.intValue.value_or(kIntFallback));
        EXPECT_EQ(store.GetString(e.key, kTextFallback), e.textValue.value_or(kTextFallback));
    }
}

// Builds a new store for each case, and for the file kinds a new directory too, so no key carries
// over from one row to the next.
void RunCases(StoreKind kind) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        switch (kind) {
        case StoreKind::Memory: {
            MemoryPrefsStore store;
            c.writes(store);
            CheckExpectations(store, c.expects);
            break;
        }
        case StoreKind::File: {
            test::PrefsTestDir dir;
            // Declared after dir and therefore destroyed before it, so the directory still exists
            // while the store's destructor runs.
            FilePrefsStore store(dir.Path());
            c.writes(store);
            CheckExpectations(store, c.expects);
            break;
        }
        case StoreKind::FileAfterRestart: {
            test::PrefsTestDir dir;
            {
                // The inner scope destroys the writing store before the second one opens, so the
                // values must come back through the directory.
                FilePrefsStore store(dir.Path());
                c.writes(store);
                // A failed flush leaves nothing meaningful to reload. ASSERT returns from
                // RunCases, which also skips the remaining cases.
                ASSERT_TRUE(store.Flush());
            }
            FilePrefsStore reloaded(dir.Path());
            CheckExpectations(reloaded, c.expects);
            break;
        }
        }
    }
}

TEST(PrefsSemantics, MemoryStore) { RunCases(StoreKind::Memory); }
TEST(PrefsSemantics, FileStore) { RunCases(StoreKind::File); }
TEST(PrefsSemantics, FileStoreAfterRestart) { RunCases(StoreKind::FileAfterRestart); }

} // namespace
} // namespace engine
