/*
 * Pins down how the player's progress values are stored by driving the static PlayersPrefs calls
 * and then looking into the raw store behind them. The fixture registers an in-memory store with
 * the runtime before each test body, so a test can plant a value directly, call PlayersPrefs, and
 * read back what was really written. That matters for cash, where reading through GetCash can
 * itself change the stored number.
 */
#include "game/core/PlayersPrefs.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

class PlayersPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { rt.SetService<engine::PrefsStore>(store); }
    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> store = std::make_shared<engine::MemoryPrefsStore>();
};

TEST_F(PlayersPrefsTest, FreshInstallReadsZeroEverywhere) {
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevelToShow(), 0);
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
    EXPECT_EQ(PlayersPrefs::GetSkins(), 0);
    EXPECT_EQ(PlayersPrefs::GetHairs(), 0);
    EXPECT_EQ(PlayersPrefs::GetSkinStatus(3), 0);
    EXPECT_EQ(PlayersPrefs::GetHairStatus(0), 0);
    EXPECT_EQ(PlayersPrefs::GetKeys(), 0);
}

TEST_F(PlayersPrefsTest, NegativeCashIsClampedOnlyByGetCash) {
    store->SetInt("Cash", -50);
    PlayersPrefs::AddCash(20);
    // -50 + 20 gives -30. This raw read has to come before GetCash, which replaces the stored
    // number with 0.
    EXPECT_EQ(store->GetInt("Cash", 0), -30) << "AddCash reads the raw value";
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
    // The fallback of 99 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("Cash", 99), 0) << "GetCash rewrites a negative value as 0";

    PlayersPrefs::SetCash(10);
    PlayersPrefs::DeductCash(25);
    EXPECT_EQ(store->GetInt("Cash", 0), -15) << "no floor on a deduction";
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
}

TEST_F(PlayersPrefsTest, AddCashSaturatesInsteadOfWrapping) {
    const int max = std::numeric_limits<int32_t>::max();
    // Five below the limit plus 100 would overshoot by 95, so the sum has to stop at the limit.
    // The mirror case below takes 10 from min + 1 and stops at min.
    PlayersPrefs::SetCash(max - 5);
    PlayersPrefs::AddCash(100);
    EXPECT_EQ(PlayersPrefs::GetCash(), max) << "a wrap would go negative and be wiped";
    PlayersPrefs::SetCash(std::numeric_limits<int32_t>::min() + 1);
    PlayersPrefs::DeductCash(10);
    EXPECT_EQ(store->GetInt("Cash", 0), std::numeric_limits<int32_t>::min());
}

TEST_F(PlayersPrefsTest, PerItemKeysAreThePrefixAndTheDecimalNumber) {
    struct Case {
        void (*set)(int, int);
        int item;
        const char* key;
    };
    const Case cases[] = {
        {PlayersPrefs::SetSkinStatus, 2, "SelectedSkins2"},
        {PlayersPrefs::SetSkinStatus, 10, "SelectedSkins10"},
        {PlayersPrefs::SetHairStatus, 0, "HairStatus0"},
        {PlayersPrefs::SetHairStatus, 10, "HairStatus10"},
    };
    for (const Case& c : cases) {
        c.set(c.item, 1);
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(PlayersPrefs::GetSkins(), 0) << "the bare key is the selection, untouched by per-skin keys";
    EXPECT_EQ(PlayersPrefs::GetSkinStatus(2), 1);
}

} // namespace
} // namespace game
