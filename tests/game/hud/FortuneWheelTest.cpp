// The fortune wheel as the level HUD places it: the three ways to pay and the advertisement offer,
// the spin's stop and its prize read from the sector under the pointer, the win panel and the
// doubled prize, the free-spin timer and its stored stamp, the lights and the peg ticks, and what
// the asset checker says about a wheel's scene data.

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/economy/wheel/DotLight.h"
#include "game/economy/wheel/FortuneWheel.h"
#include "game/economy/wheel/TimerForSpin.h"
#include "game/economy/wheel/WheelPart.h"
#include "game/services/Data_GF.h"
#include "tests/game/hud/HudFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace game::hudtest {
namespace {

using Wheel = game::FortuneWheel;

// fmod keeps the sign of its first argument, so -45 stays -45 and gains a turn to become 315,
// while 1080 becomes 0. The angle checks below compare directions through this, whatever number of
// whole turns the wheel has made.
float Normalised(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

class FortuneWheelTest : public HudTest {
  protected:
    // The base fixture has already installed the UI and animation layers when this runs. Physics
    // is needed for the pegs that pass the pointer, audio for their ticks; the null output keeps a
    // test run silent while the sources still report whether they play.
    FortuneWheelTest() {
        engine::PhysicsWorld::Install(rt);
        engine::AudioSystem::Install(rt, std::make_shared<engine::NullAudioOutput>(),
                                     (std::filesystem::path(engine::AssetsDir()) / "sounds").string());
    }

    /// The HUD with the wheel's payment switches set before the panel first opens.
    void Open(bool saved, bool cash, bool timed) {
        // The order matters: spawn, run the first frame, set the switches on the still closed
        // panel, then press the button that opens it. The component is taken from SpinPanel
        // directly, and Instance() is read after the press and must be the same object.
        SpawnHud();
        rt.Step();
        Wheel* w = Ui().SpinPanel->GetComponent<Wheel>();
        ASSERT_NE(w, nullptr);
        w->availableTurn = saved;
        w->coinsTurn = cash;
        w->timedTurn = timed;
        Press("HUD/InitInstPanel/SpinBtn");
        wheel = Wheel::Instance();
        // An ASSERT_ macro returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_EQ(wheel, w);
        timer = wheel->timer4Spin.Get();
        rt.Step();
    }
    // One text object carries the payment messages as well as the countdown, so this reads both.
    // It needs Open() first, since timer is null until then.
    std::string Status() { return timer->timerText->text; }
    bool ButtonOpen() { return wheel->spinButton->interactable; }
    bool OfferShown() { return wheel->VideoIcon->ActiveSelf(); }
    bool WinPanel() { return wheel->winPanel->ActiveSelf(); }
    // The default of -1 tells a key that was not stored from a stored count of zero.
    int Spins() { return PlayersPrefs::Store().GetInt("Spins", -1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    /// Presses the spin button and plays until the win panel opens; false when it never does.
    bool SpinToWinPanel() {
        // Gives up after 600 frames, ten seconds at 60 frames a second, so a wheel that does not
        // stop fails the test instead of hanging it. The press goes through the real button and so
        // needs a payable spin.
        Press("SpinPanel/SpinButton");
        for (int i = 0; i < 60 * 10 && !WinPanel(); ++i) rt.Step();
        return WinPanel();
    }
    /// The sector whose middle points up at the pointer, from the wheel's geometry alone.
    int SectorAtPointer() {
        // Works from world angles, so the wheel's own turn is included. Sector 2 is laid out at
        // -90 degrees; a wheel turned by 90 brings it to 0, under the pointer. The window of one
        // degree on both sides of 0 takes 359.99 as well, and sectors 45 degrees apart cannot
        // share it. Stays -1 when the wheel stands between sectors.
        int found = -1;
        for (const auto& part : wheel->wheelParts) {
            const float z = Normalised(part->GetObject().EulerAngles().z);
            if (z < 1.0f || z > 359.0f) found = part->myIndex;
        }
        return found;
    }
    // Shifts the calendar clock without running a frame; the countdown text is up to date after
    // the next rt.Step().
    void MoveClock(double seconds) { engine::Time::State().epochAtStart += seconds; }

    // Both pointers belong to the spawned HUD and are set by Open(). After the HUD is destroyed
    // they must not be used until Open() has run again.
    Wheel* wheel = nullptr;
    TimerForSpin* timer = nullptr;
};

// [SECTION] Paying for a spin

TEST_F(FortuneWheelTest, SavedSpinsThenCashThenTheOfferOrTheTimer) {
    struct Case {
        const char* name;
        bool saved, cash, timed;
        int spins, money;
        // The expected wheel->spinType: 2 is a saved spin, 3 is cash, 0 is the advertisement offer
        // and 1 is the timer.
        int type;
        const char* status;
        bool offer;
    };
    // The cash rows sit on both sides of the price: 300 pays for a spin and 299 does not. The last
    // row has saved spins and plenty of cash, but both switches are off, so the timer is chosen
    // all the same.
    const Case cases[] = {
        {"a saved spin first", true, true, true, 1, 5000, 2, "剩余次数: 1", false},
        {"cash without saved spins", true, true, true, 0, 300, 3, "Spin And Win", false},
        {"too little cash, no timer: the offer", true, true, false, 0, 299, 0, "获得旋转次数", true},
        {"the timer when nothing else pays", false, false, true, 3, 5000, 1, "Next Free Spin: 0:30:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spins and cash are stored before Open(), because the payment is chosen while the panel
        // opens.
        prefs->SetInt("Spins", c.spins);
        PlayersPrefs::SetCash(c.money);
        Open(c.saved, c.cash, c.timed);
        EXPECT_EQ(wheel->spinType, c.type);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(OfferShown(), c.offer);
        EXPECT_EQ(timer->IsEnabled(), c.type == 1);
        // The first interval starts when timer mode first runs.
        EXPECT_EQ(prefs->HasKey(TimerForSpin::TIMER_KEY), c.type == 1);
        // Ui() and Wheel::Instance() expect one HUD, so this one goes before the next row spawns
        // its own. The stamp is deleted too, or the HasKey check of a later row would find the old
        // one.
        engine::Destroy(root);
        rt.Step();
        prefs->DeleteKey(TimerForSpin::TIMER_KEY);
    }
}

TEST_F(FortuneWheelTest, AFreshInstallHasOneSpinThenTheOffer) {
    // Nothing is stored under "Spins" here. Spins() would give -1 for an absent key, so the 1
    // below shows that opening the wheel wrote the first spin.
    Open(true, false, false);
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(Status(), "剩余次数: 1");
    ASSERT_TRUE(SpinToWinPanel());
    EXPECT_EQ(Spins(), 0);
    // The status still shows the count while the win panel is open. The offer appears once the
    // prize has been claimed.
    EXPECT_EQ(Status(), "剩余次数: 0");
    Press("SpinPanel/WinPanel/Card/ClaimButton");
    EXPECT_EQ(Status(), "获得旋转次数");
    EXPECT_TRUE(OfferShown());
}

TEST_F(FortuneWheelTest, ACashSpinChargesTheSavedCashAsItIsNow) {
    PlayersPrefs::SetCash(400);
    // A stored zero keeps the wheel from giving the first-install spin, which would be used before
    // cash.
    prefs->SetInt("Spins", 0);
    Open(true, true, false);
    ASSERT_EQ(wheel->spinType, 3);
    // Cash spent elsewhere while the panel was open (an upgrade): the spin cannot be paid.
    PlayersPrefs::SetCash(100);
    Press("SpinPanel/SpinButton");
    Frames(5);
    // The price is compared with the saved cash at the moment of the press: 100 is below 300, so
    // nothing is taken and the wheel falls back to the offer.
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(PlayersPrefs::GetCash(), 100);
    EXPECT_TRUE(OfferShown());

    PlayersPrefs::SetCash(350);
    // Chooses the payment again after the cash has changed. 350 covers the price of 300, and the
    // press below leaves 50.
    wheel->CheckSpinAvailable();
    ASSERT_EQ(wheel->spinType, 3);
    Press("SpinPanel/SpinButton");
    // Checked without a frame in between: the press itself takes the cash, marks the wheel as
    // spinning and locks the button.
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(PlayersPrefs::GetCash(), 50);
    EXPECT_FALSE(ButtonOpen());
}

TEST_F(FortuneWheelTest, TheOfferIsTwoSpinsOneOfThemSpentAtOnce) {
    prefs->SetInt("Spins", 0);
    Open(true, false, false);
    ASSERT_TRUE(OfferShown());
    // While the offer is shown the same button asks for the advertisement, and the reward type
    // tells what the later report is to pay for.
    Press("SpinPanel/SpinButton");
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::FortuneWheelSpins);
    EXPECT_FALSE(wheel->spinning) << "nothing before the advertisement is watched";

    Data_GF::RewardedAdWatched();
    // 0 saved, plus 2 granted, minus 1 spent by the spin that starts with the report, leaves 1.
    EXPECT_EQ(Spins(), 1);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Status(), "剩余次数: 1");
    // A second report while it turns pays for no second spin.
    Data_GF::RewardedAdWatched();
    // The report adds its two spins, 1 + 2 = 3, but none is spent because the wheel is already
    // turning. The wheel's own count has to agree with the stored one.
    EXPECT_EQ(Spins(), 3);
    EXPECT_EQ(wheel->spinAvailable, 3);
}

// [SECTION] The spin and its prize

TEST_F(FortuneWheelTest, EverySpinStopsOnAMultipleOfTheSectorAndPaysTheSectorUnderThePointer) {
    Open(true, false, false);
    // Eight sectors share the circle: 360 / 8 = 45.
    ASSERT_EQ(wheel->anglePerReward, 45.0f);
    std::set<int> seen;
    for (uint64_t seed : {1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(seed);
        // The stored count and the wheel's copy are set together, then the payment is chosen
        // again, so that the button is open for another saved spin. The prize is then the one
        // change in cash.
        prefs->SetInt("Spins", 1);
        wheel->spinAvailable = 1;
        wheel->CheckSpinAvailable();
        // Seeded just before the press, so the draw for the stop depends on this seed alone.
        engine::Random::Seed(seed);
        const int before = PlayersPrefs::GetCash();
        ASSERT_TRUE(SpinToWinPanel());
        const float angle = wheel->wheelToRotate->LocalEulerAngles().z;
        const float turned = Normalised(angle);
        // The added 0.01 keeps a stop slightly short of a multiple from wrapping. 89.995 becomes
        // 90.005 with remainder 0.005; without the shift the remainder would be 44.995 and a good
        // stop would fail.
        EXPECT_NEAR(std::fmod(turned + 0.01f, 45.0f), 0.01f, 0.05f) << turned;
        const int under = SectorAtPointer();
        ASSERT_GE(under, 0);
        // The sector is found in three ways that must agree: from the geometry, from the wheel's
        // own selection and from the angle. At 270 degrees the angle gives 270 / 45 = 6. At 359.99
        // it rounds to 8, and the modulo brings that back to sector 0.
        EXPECT_EQ(wheel->SelectedReward(), under);
        EXPECT_EQ(under, static_cast<int>(std::lround(turned / 45.0f)) % 8);
        seen.insert(under);
        const int value = wheel->prizesRewardVal[static_cast<size_t>(under)];
        EXPECT_EQ(wheel->currentRewardval, value);
        EXPECT_EQ(wheel->winPanalText->text,
                  "恭喜！！！ 你赢了 <color=#00FF0B><b>" + std::to_string(value) + " 现金.</b></color>");
        EXPECT_EQ(wheel->winPanalImage->sprite, wheel->wheelParts[static_cast<size_t>(under)]->Picture());
        EXPECT_TRUE(wheel->DoubleRewardButton->ActiveSelf());
        Press("SpinPanel/WinPanel/Card/ClaimButton");
        EXPECT_EQ(PlayersPrefs::GetCash(), before + value);
        EXPECT_FALSE(WinPanel());
        EXPECT_TRUE(wheel->BackBtn->ActiveSelf());
    }
    // Guards the loop itself: a stop that ignored the seed would pass the checks above on a single
    // sector.
    EXPECT_GE(seen.size(), 3u) << "the seeds land on different sectors";
}

TEST_F(FortuneWheelTest, TheStopIsOneOfTwelvePositionsPlusWholeTurnsWhereverTheWheelStood) {
    Open(true, false, false);
    // Three whole turns of 360 degrees make the 1080 used below.
    wheel->speedMultiplier = 3;
    std::set<int> positions;
    for (int run = 0; run < 200; ++run) {
        engine::Random::Seed(100 + static_cast<uint64_t>(run));
        const int a = Wheel::targetToStopOn();
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 12);
        positions.insert(a);
    }
    // Twelve positions fall on eight sectors. Position 9 is 405 degrees, which is 45 after a whole
    // turn, the same sector as position 1, so sectors 0 to 3 have two positions and 4 to 7 have
    // one. The fixed seeds make this result repeatable.
    EXPECT_EQ(positions.size(), 12u);
    // From a wheel left at 350 degrees the spin still runs forward, whole turns and more, to 1080 + 45a.
    wheel->wheelToRotate->SetLocalEulerAngles({0, 0, 350});
    // The same seed is used twice: the first draw tells the test where the wheel will stop, the
    // second is the one StartSpin() makes. This holds as long as StartSpin() draws the stop before
    // any other random number.
    engine::Random::Seed(4);
    const int a = Wheel::targetToStopOn();
    engine::Random::Seed(4);
    wheel->StartSpin();
    float previous = 350, travelled = 0;
    while (wheel->IsSequenceRunning("RotateWheel")) {
        rt.Step();
        const float z = Normalised(wheel->wheelToRotate->LocalEulerAngles().z);
        // The forward distance of one frame. From 350 to 5 the difference is -345, which becomes
        // 15. A step back of 5 would show as 355 and fail the limit of 180.
        const float step = Normalised(z - previous);
        EXPECT_LT(step, 180.0f) << "never backwards";
        travelled += step;
        previous = z;
    }
    EXPECT_NEAR(Normalised(wheel->wheelToRotate->LocalEulerAngles().z), Normalised(45.0f * a), 0.05f);
    // The target is an absolute angle, so the start angle shortens the way. For a = 2 it is 1080 +
    // 90 - 350 = 820. The wider tolerance takes up the rounding summed over many frames.
    EXPECT_NEAR(travelled, 1080.0f + 45.0f * a - 350.0f, 0.5f);
}

TEST_F(FortuneWheelTest, ALostSectorStillOpensTheWinPanelAndClaimingAddsNothing) {
    Open(true, false, false);
    // With the whole wheel made of lost sectors the stop does not matter, so no seed is set.
    for (auto& label : wheel->prizes) label = "lost";
    for (int& v : wheel->prizesRewardVal) v = 0;
    PlayersPrefs::SetCash(70);
    ASSERT_TRUE(SpinToWinPanel());
    EXPECT_EQ(wheel->currentRewardval, 0);
    EXPECT_THAT(wheel->winPanalText->text, ::testing::HasSubstr("<b>0 现金.</b>"));
    for (const auto& p : wheel->winParticles) EXPECT_FALSE(p->ActiveSelf());
    Press("SpinPanel/WinPanel/Card/ClaimButton");
    EXPECT_EQ(PlayersPrefs::GetCash(), 70);
}

TEST_F(FortuneWheelTest, TheDoubledPrizeIsPaidOnceAndCountsUpOverOneAndAHalfSeconds) {
    Open(true, false, false);
    // One value for the whole wheel makes the sums independent of the stop: the doubled prize is
    // 500.
    for (int& v : wheel->prizesRewardVal) v = 250;
    PlayersPrefs::SetCash(1000);
    ASSERT_TRUE(SpinToWinPanel());
    for (const auto& p : wheel->winParticles) EXPECT_TRUE(p->ActiveSelf());

    Press("SpinPanel/WinPanel/Card/DoubleRewardButton");
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::FortuneWheelRewardDouble);
    EXPECT_TRUE(WinPanel()) << "the panel waits for the advertisement";
    EXPECT_EQ(PlayersPrefs::GetCash(), 1000);

    Data_GF::RewardedAdWatched();
    // The saved cash has its full new value at once, 1000 + 2 * 250. What follows is the text
    // alone counting up to it.
    EXPECT_EQ(PlayersPrefs::GetCash(), 1500);
    EXPECT_FALSE(WinPanel());
    EXPECT_TRUE(wheel->currencyObj->ActiveSelf());
    EXPECT_THAT(wheel->coinsText->text, ::testing::StartsWith("1,0")) << "counting from the old cash";
    // 45 frames are 0.75 seconds, half of the count, so the text must be between its ends. With
    // the 50 frames below it is 95 frames, about 1.58 seconds, just past the end.
    Frames(45);
    const std::string mid = wheel->coinsText->text;
    EXPECT_NE(mid, "1,000");
    EXPECT_NE(mid, "1,500");
    Frames(50);
    EXPECT_EQ(wheel->coinsText->text, "1,500");
    // The same report again, or a claim after it, grants nothing more.
    engine::test::AllowErrorLine("");
    Data_GF::RewardedAdWatched();
    wheel->GiveReward();
    EXPECT_EQ(PlayersPrefs::GetCash(), 1500);
}

TEST_F(FortuneWheelTest, ShortOrMissingPrizeListsPayNothingAndSpendNothing) {
    Open(true, false, false);
    // Two values for eight prizes. The labels are set to something other than "lost", so the wheel
    // has to look up a value for the sector it stops on.
    wheel->prizesRewardVal = {100, 100};
    for (auto& label : wheel->prizes) label = "100";
    engine::test::ExpectErrorLine("FortuneWheel.prizesRewardVal: no item");
    engine::Random::Seed(3); // stops past the second sector
    wheel->wheelToRotate->SetLocalEulerAngles({0, 0, 0});
    const int before = PlayersPrefs::GetCash();
    ASSERT_TRUE(SpinToWinPanel());
    // Makes sure the seed did its part. Sectors 0 and 1 still have a value, and a stop there would
    // not reach the lookup that fails.
    ASSERT_GE(wheel->SelectedReward(), 2);
    EXPECT_EQ(wheel->currentRewardval, 0);
    Press("SpinPanel/WinPanel/Card/ClaimButton");
    EXPECT_EQ(PlayersPrefs::GetCash(), before);

    wheel->prizes.clear();
    // Four payable spins are set up, so that the empty prize list is what prevents the spin. The
    // count is still 4 afterwards, which shows that the list is checked before a spin is spent.
    prefs->SetInt("Spins", 4);
    wheel->spinAvailable = 4;
    wheel->CheckSpinAvailable();
    engine::test::ExpectErrorLine("FortuneWheel: no prizes; the wheel does not spin");
    Press("SpinPanel/SpinButton");
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(Spins(), 4);
    // With no prizes there is no valid index, and the selection falls back to 0.
    wheel->SetSelectedReward(5);
    EXPECT_EQ(wheel->SelectedReward(), 0);
}

// [SECTION] Layout, lights and ticks

TEST_F(FortuneWheelTest, SectorsAndLightsAreLaidOutRoundTheWheelWithAGapInTheLights) {
    Open(true, false, false);
    ASSERT_EQ(wheel->wheelParts.size(), 8u);
    for (size_t i = 0; i < wheel->wheelParts.size(); ++i)
        EXPECT_NEAR(Normalised(wheel->wheelParts[i]->GetObject().LocalEulerAngles().z), Normalised(-45.0f * i), 0.01f)
            << i;
    const int lights = wheel->lightCount();
    ASSERT_GT(lights, 7);
    // The ring is divided into seven more slots than there are lights, in whole degrees because
    // the division is an integer one: 20 lights would give 360 / 27 = 13.
    EXPECT_EQ(wheel->anglePerLight, static_cast<float>(360 / (lights + 7)));
    std::vector<int> slots;
    for (const auto& light : wheel->lightObjs)
        slots.push_back(static_cast<int>(std::lround(Normalised(-light->GetObject().LocalEulerAngles().z) /
                                                     wheel->anglePerLight)));
    // The first seven lights fill slots 0 to 6 and the others start at slot 14, which leaves slots
    // 7 to 13 empty as the gap. The angles are negated above because the lights are laid out
    // towards negative z, like the sectors.
    for (int j = 0; j < lights; ++j) EXPECT_EQ(slots[static_cast<size_t>(j)], j < 7 ? j : j + 7) << j;
}

TEST_F(FortuneWheelTest, LightsBlinkWhileStandingAndChaseWhileTurning) {
    Open(true, false, false);
    // A light counts as lit when it shows the second sprite of illuminatiDots.
    auto onLights = [&] {
        std::vector<int> on;
        for (int i = 0; i < wheel->lightCount(); ++i)
            if (wheel->lightObjs[static_cast<size_t>(i)]->spRend->sprite == wheel->illuminatiDots[1]) on.push_back(i);
        return on;
    };
    Frames(13); // past the first 0.2 s step
    std::vector<int> standing = onLights();
    ASSERT_FALSE(standing.empty());
    for (int i : standing) EXPECT_EQ(i % 2, standing.front() % 2) << "every other light";
    // 25 frames in total, about 0.42 seconds, is past the second step at 0.4, so the lit half has
    // changed over once.
    Frames(12);
    std::vector<int> next = onLights();
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next.front() % 2, standing.front() % 2) << "the other half";

    Press("SpinPanel/SpinButton");
    std::set<int> lit;
    for (int f = 0; f < 60; ++f) {
        rt.Step();
        std::vector<int> on = onLights();
        EXPECT_LE(on.size(), 6u) << "three pairs chase";
        lit.insert(on.begin(), on.end());
    }
    // With at most six lit in a frame, more than twelve different lights in one second means that
    // the pairs have moved on at least twice.
    EXPECT_GT(lit.size(), 12u) << "the lit pairs move round the ring";
}

TEST_F(FortuneWheelTest, PegsTickOnFiveSourcesAndASixthTickIsSilent) {
    Open(true, false, false);
    ASSERT_EQ(wheel->audSource.size(), 5u);
    // Without a clip no source would play and the counts below would say nothing about the
    // sources.
    ASSERT_NE(wheel->tingSound.Get(), nullptr);
    for (int i = 0; i < 5; ++i) wheel->PlayHitClip();
    int playing = 0;
    for (const auto& s : wheel->audSource) playing += s->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 5);
    wheel->PlayHitClip(); // all busy: nothing changes, nothing fails
    playing = 0;
    for (const auto& s : wheel->audSource) playing += s->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 5);

    // A real spin: pegs passing the pointer tick.
    Frames(120);
    // The two seconds before this let the five clips run out, so what is heard below comes from
    // the spin.
    for (const auto& s : wheel->audSource) EXPECT_FALSE(s->IsPlaying());
    Press("SpinPanel/SpinButton");
    // Adds up playing sources over the frames, not single ticks: a clip that lasts ten frames adds
    // ten. Only zero or more than zero has a meaning here.
    int ticksHeard = 0;
    for (int f = 0; f < 60 * 5; ++f) {
        rt.Step();
        for (const auto& s : wheel->audSource) ticksHeard += s->IsPlaying() ? 1 : 0;
    }
    EXPECT_GT(ticksHeard, 0);
}

// [SECTION] Free-spin timer

TEST_F(FortuneWheelTest, StampsAreIsoDateTimesWithAnOffsetAndNothingElseReads) {
    EXPECT_EQ(TimerForSpin::FormatStamp(1767225600.0), "2026-01-01T00:00:00+00:00");
    // 45045 seconds after midnight: 12 * 3600 + 30 * 60 + 45.
    EXPECT_EQ(TimerForSpin::FormatStamp(1767270645.0), "2026-01-01T12:30:45+00:00");
    struct Case {
        const char* text;
        std::optional<double> utc;
    };
    // The offset is taken off to get UTC: 14:30:45 at +02:00 and 07:00:45 at -05:30 are both
    // 12:30:45. A stamp without an offset, or with one lacking its colon, is refused, as are month
    // 13 and hour 24. 2024-02-29 checks the leap day.
    const Case cases[] = {
        {"2026-01-01T12:30:45+00:00", 1767270645.0},
        {"2026-01-01T12:30:45Z", 1767270645.0},
        {"2026-01-01T14:30:45+02:00", 1767270645.0},
        {"2026-01-01T07:00:45-05:30", 1767270645.0},
        {"2024-02-29T00:00:00Z", 1709164800.0},
        {"1/1/2026 12:30:45 PM", std::nullopt},
        {"01.01.2026 12:30:45", std::nullopt},
        {"2026-01-01T12:30:45", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T12:30:45+0200", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerForSpin::ParseStamp(c.text), c.utc) << c.text;
    // What FormatStamp writes must read back to the same whole second, or a stored timer would not
    // survive.
    EXPECT_EQ(TimerForSpin::ParseStamp(TimerForSpin::FormatStamp(1800000123.0)), 1800000123.0);
}

TEST_F(FortuneWheelTest, AFreeSpinComesOnTimeAndTheNextOneIntervalAfterItWasTaken) {
    Open(false, false, true);
    ASSERT_EQ(wheel->spinType, 1);
    EXPECT_EQ(Status(), "Next Free Spin: 0:30:00");
    EXPECT_FALSE(ButtonOpen());
    const std::string first = prefs->GetString(TimerForSpin::TIMER_KEY, "");
    EXPECT_EQ(first, "2026-01-01T00:00:00+00:00") << "stored as soon as timer mode starts";
    // Pressing before it is due spends nothing.
    wheel->onClickSpinNow();
    // The handler was called directly because a locked button cannot be pressed; it has to refuse
    // by itself.
    EXPECT_FALSE(wheel->spinning);

    MoveClock(29 * 60);
    rt.Step();
    EXPECT_EQ(Status(), "Next Free Spin: 0:01:00");
    EXPECT_FALSE(ButtonOpen());
    // 29 minutes and one more make the full interval of 30, so the spin is due. The timer then
    // switches itself off and leaves the status to the wheel.
    MoveClock(60);
    rt.Step();
    EXPECT_EQ(Status(), "Spin And Win");
    EXPECT_TRUE(ButtonOpen());
    EXPECT_FALSE(timer->IsEnabled());

    // Taken before the spin starts. The stamp must match this moment and not the opening of the
    // win panel seconds later; the fraction is dropped because stamps hold whole seconds.
    const double takenAt = engine::Time::UtcNowSeconds();
    ASSERT_TRUE(SpinToWinPanel());
    EXPECT_EQ(TimerForSpin::ParseStamp(prefs->GetString(TimerForSpin::TIMER_KEY, "")),
              std::floor(takenAt));
    Press("SpinPanel/WinPanel/Card/ClaimButton");
    rt.Step();
    EXPECT_TRUE(timer->IsEnabled());
    // Accepts 29:50 to 29:59. The seconds the wheel spent turning already count towards the next
    // interval, so a full 0:30:00 here would mean that it started too late.
    EXPECT_THAT(Status(), ::testing::StartsWith("Next Free Spin: 0:29:5"));
    EXPECT_FALSE(ButtonOpen());
    wheel->onClickSpinNow();
    EXPECT_FALSE(wheel->spinning) << "the next free spin is not due";
}

TEST_F(FortuneWheelTest, AStampThatDoesNotReadIsNotDueAndIsWrittenAgain) {
    for (const char* damaged : {"1/1/2026 12:00:00 PM", "garbage"}) {
        SCOPED_TRACE(damaged);
        prefs->SetString(TimerForSpin::TIMER_KEY, damaged);
        // Starts before Open(), because the stamp is read and the message logged while the panel
        // opens.
        engine::LogCapture log;
        Open(false, false, true);
        EXPECT_TRUE(log.Contains("is not an ISO 8601 date-time")) << "the log says why";
        // A damaged stamp counts as if the interval began now: a full wait, not a free spin. The
        // new stamp checked below lets later openings go on from here.
        EXPECT_EQ(Status(), "Next Free Spin: 0:30:00");
        EXPECT_FALSE(ButtonOpen());
        EXPECT_TRUE(TimerForSpin::ParseStamp(prefs->GetString(TimerForSpin::TIMER_KEY, "")).has_value());
        engine::Destroy(root);
        rt.Step();
    }
}

TEST_F(FortuneWheelTest, AFailureWhileCountingKeepsTheButtonLocked) {
    Open(false, false, true);
    ASSERT_FALSE(ButtonOpen());
    // Takes away the text the countdown writes to, so its next update fails. Status() cannot be
    // used after this.
    engine::DestroyImmediate(&timer->timerText->GetObject());
    engine::test::ExpectErrorLine("the free spin stays locked");
    // An hour is twice the interval, so the spin would be due by the clock. The button stays
    // locked because the failure, not the time, decides.
    MoveClock(3600);
    Frames(3);
    EXPECT_FALSE(ButtonOpen());
    wheel->onClickSpinNow();
    EXPECT_FALSE(wheel->spinning);
}

// [SECTION] Scene data

TEST_F(FortuneWheelTest, TheAssetCheckerNamesShortListsAndAWheelWithoutPrizes) {
    // The wheel is not opened: the check works on the loaded fields, and the template must pass
    // before its lists are damaged one after another.
    SpawnHud();
    rt.Step();
    Wheel* w = Ui().SpinPanel->GetComponent<Wheel>();
    ASSERT_NE(w, nullptr);
    EXPECT_THAT(w->SceneDataProblems(), ::testing::IsEmpty());
    w->prizesRewardVal.pop_back();
    EXPECT_THAT(w->SceneDataProblems(), ::testing::Contains(::testing::HasSubstr("prizesRewardVal has 7 values for 8 prizes")));
    w->prizes.clear();
    // Both lists are empty now, so their lengths agree again. The eight sectors placed in the
    // scene are what no longer fits.
    w->prizesRewardVal.clear();
    const auto problems = w->SceneDataProblems();
    EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("prizes is empty")));
    EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("wheelPartsParent has 8 sectors for 0 prizes")));
    // The lights need two sprites, one unlit and one lit; the lit one is read at index 1.
    w->illuminatiDots = {"wheel_dot_off"};
    EXPECT_THAT(w->SceneDataProblems(), ::testing::Contains(::testing::HasSubstr("illuminatiDots has 1 sprites")));
}

} // namespace
} // namespace game::hudtest
