// The secondary network's ad objects: callback order, rewards, revenue in micros, destroyed ads,
// app-open loads with a completion, and callbacks from the network's own thread.

#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Tests of a simulated secondary ad network whose ads are objects addressed by handle. A test
// creates an ad, attaches callbacks, loads it, steps the runtime past the load delay, shows it and
// steps past the showing time. Callbacks append to one journal that is compared as a whole, so a
// missing, extra or misplaced call fails the test. Make has to run first, since network is null
// until then. The last test delivers callbacks on a worker thread and waits for the dispatcher to
// go idle, where the others step time.
const std::string kUnit = "0123456789abcdef";

// The callbacks capture this fixture, so network is declared last and destroyed first, before the
// journal and mutex they use.
class SecondaryAdNetworkTest : public ::testing::Test {
  protected:
    static AdSimulatorConfig Config() {
        AdSimulatorConfig c = SimulatedSecondaryAdNetwork::DefaultConfig();
        c.delivery = CallbackDelivery::Deterministic;
        // Tests step 0.6 s to get past this delay.
        c.loadDelaySeconds = 0.5;
        // The second number is the showing time in seconds, which tests outwait by 0.2 s. The
        // third is the revenue, reported in millionths: 0.012 becomes 12000 micros.
        c.interstitial = {1.0, 5.0, 0.012};
        c.rewarded = {1.0, 10.0, 0.02};
        c.appOpen = {1.0, 3.0, 0.006};
        return c;
    }
    void Make(AdSimulatorConfig config = Config()) {
        network = std::make_unique<SimulatedSecondaryAdNetwork>(rt, std::move(config));
    }
    // Callbacks that note their name in the journal.
    SecondaryAdCallbacks Journaling() {
        // Failures are noted as well as successes, so an unexpected error shows up as an extra
        // journal entry. Only the name of the error code is noted, which keeps the comparison
        // independent of the message wording.
        SecondaryAdCallbacks cb;
        cb.onLoaded = [this] { Note("loaded"); };
        cb.onFailedToLoad = [this](const AdError& e) {
            Note(std::string("failed to load: ") + AdErrorCodeName(e.code));
        };
        cb.onOpening = [this] { Note("opening"); };
        cb.onFailedToShow = [this](const AdError& e) {
            Note(std::string("failed to show: ") + AdErrorCodeName(e.code));
        };
        cb.onImpression = [this] { Note("impression"); };
        cb.onClicked = [this] { Note("clicked"); };
        cb.onEarnedReward = [this](const AdReward& r) { Note("reward " + std::to_string(r.amount)); };
        cb.onClosed = [this] { Note("closed"); };
        cb.onPaid = [this](const AdValue& v) {
            Note("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        return cb;
    }
    // The lock covers the append only. Tests read the journal without it, so they must do that
    // when no callback can be running, as after RunSeconds with deterministic delivery.
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        journal.push_back(what);
    }

    Runtime rt;
    std::mutex mutex;
    std::vector<std::string> journal;
    std::unique_ptr<SimulatedSecondaryAdNetwork> network;
};

TEST_F(SecondaryAdNetworkTest, AnInterstitialObjectLoadsOpensPaysInMicrosAndCloses) {
    Make();
    const SecondaryAdHandle ad = network->CreateAd(AdFormat::Interstitial, kUnit);
    network->SetCallbacks(ad, Journaling());
    network->LoadAd(ad);
    rt.RunSeconds(0.6);
    ASSERT_TRUE(network->IsLoaded(ad));
    network->ShowAd(ad);
    rt.RunSeconds(5.2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"loaded", "opening", "impression", "paid 12000 USD", "closed"}));
    // A load is good for one showing. After closing, the object still exists but has to be loaded
    // again.
    EXPECT_FALSE(network->IsLoaded(ad));
}

TEST_F(SecondaryAdNetworkTest, ARewardedAdEarnsItsRewardBeforeClosingUnlessClosedEarly) {
    for (RewardedBehaviour behaviour : {RewardedBehaviour::Watch, RewardedBehaviour::Close}) {
        SCOPED_TRACE(RewardedBehaviourName(behaviour));
        // The journal belongs to the fixture and outlives a pass, so without clearing, the second
        // pass would also hold the entries of the first.
        journal.clear();
        Make();
        network->SetRewardedBehaviour(behaviour);
        const SecondaryAdHandle ad = network->CreateAd(AdFormat::Rewarded, kUnit);
        network->SetCallbacks(ad, Journaling());
        network->LoadAd(ad);
        rt.RunSeconds(0.6);
        network->ShowAd(ad);
        // Long enough for the full 10 s showing. An early close falls within the same wait, so
        // both passes can share it.
        rt.RunSeconds(10.2);
        std::vector<std::string> expected = {"loaded", "opening", "impression", "paid 20000 USD"};
        // Revenue is paid in both passes, since it comes with the impression. Only the reward
        // depends on watching to the end, and it must come before the close.
        if (behaviour == RewardedBehaviour::Watch) expected.push_back("reward 1");
        expected.push_back("closed");
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(SecondaryAdNetworkTest, ShowingAnUnloadedAdFailsToShowAndADestroyedAdCallsNothingBack) {
    Make();
    const SecondaryAdHandle unloaded = network->CreateAd(AdFormat::Rewarded, kUnit);
    network->SetCallbacks(unloaded, Journaling());
    network->ShowAd(unloaded);
    rt.RunSeconds(0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"failed to show: NotReady"});

    journal.clear();
    const SecondaryAdHandle destroyed = network->CreateAd(AdFormat::Interstitial, kUnit);
    network->SetCallbacks(destroyed, Journaling());
    network->LoadAd(destroyed);
    // Destroyed with its load still under way, as no time has passed since LoadAd. The 1 s step
    // then goes beyond the 0.5 s at which the load would have reported.
    network->DestroyAd(destroyed);
    rt.RunSeconds(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(network->LiveAdCount(), 1u) << "only the unloaded rewarded ad is left";
}

TEST_F(SecondaryAdNetworkTest, AnAppOpenLoadCompletesWithTheAdOrWithAnErrorAndNoAd) {
    Make();
    // Both start with values that a successful load must overwrite: handle 0 stands for no ad, and
    // the error is set. The checks below therefore fail if the completion never runs.
    SecondaryAdHandle loaded = 0;
    AdError loadError{AdErrorCode::NotReady, "not called"};
    network->LoadAppOpenAd(kUnit, ScreenOrientation::Portrait, [&](SecondaryAdHandle ad, const AdError& e) {
        loaded = ad;
        loadError = e;
    });
    rt.RunSeconds(0.6);
    ASSERT_NE(loaded, 0u);
    EXPECT_FALSE(loadError.IsError());
    EXPECT_TRUE(network->IsLoaded(loaded));
    EXPECT_NE(network->ResponseInfo(loaded).find("SimulatedSecondaryNetwork"), std::string::npos);

    // Callbacks are attached at show time, as the game does.
    network->SetCallbacks(loaded, Journaling());
    network->ShowAd(loaded);
    // Checked without stepping the runtime: the ad counts as showing as soon as ShowAd returns.
    ASSERT_TRUE(network->ShowingAd());
    EXPECT_EQ(network->ShowingAd()->format, AdFormat::AppOpen);
    rt.RunSeconds(3.2);
    // There is no "loaded" entry because the callbacks were attached after the load had finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"opening", "impression", "paid 6000 USD", "closed"}));

    network->SetAppOpenFill(false);
    // Starts at a value other than 0, so the 0 checked below can only come from the completion.
    SecondaryAdHandle failed = 99;
    AdError failure;
    network->LoadAppOpenAd(kUnit, ScreenOrientation::Portrait, [&](SecondaryAdHandle ad, const AdError& e) {
        failed = ad;
        failure = e;
    });
    rt.RunSeconds(0.6);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(failure.code, AdErrorCode::NoFill);
    // The one left is the first app-open ad, which was closed but never destroyed.
    EXPECT_EQ(network->LiveAdCount(), 1u) << "a failed app-open load leaves no ad object";
}

// As the game's handlers do: on the network's thread only set a flag and post to the main queue.
TEST_F(SecondaryAdNetworkTest, CallbacksComeFromTheNetworksOwnThreadAndHandlersPostToTheMainThread) {
    AdSimulatorConfig config = Config();
    config.delivery = CallbackDelivery::WorkerThread;
    // With all three delays at 0 no simulated time has to pass, so waiting for the dispatcher is
    // enough and the runtime is not stepped until the end.
    config.initDelaySeconds = 0;
    config.loadDelaySeconds = 0;
    config.interstitial.showSeconds = 0;
    Make(config);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the network's thread writes them while the test thread reads them.
    std::atomic<int> onMain{0}, offMain{0};
    std::atomic<bool> closedFlag{false};
    // Picks one of the two counters by the calling thread and adds one to it.
    auto where = [&] { (std::this_thread::get_id() == mainThread ? onMain : offMain).fetch_add(1); };
    std::vector<std::string> handled; // main thread only

    std::atomic<bool> initialised{false};
    network->Initialize([&] {
        where();
        initialised.store(true);
    });
    const SecondaryAdHandle ad = network->CreateAd(AdFormat::Interstitial, kUnit);
    // These handlers capture locals by reference, so the test must not return while one can still
    // run. The idle waits and the final Step see to that.
    SecondaryAdCallbacks cb;
    cb.onLoaded = [&] {
        where();
        rt.MainThread().Post([&] { handled.push_back("loaded"); });
    };
    cb.onClosed = [&] {
        where();
        closedFlag.store(true);
        rt.MainThread().Post([&] { handled.push_back("closed"); });
    };
    network->SetCallbacks(ad, cb);
    network->LoadAd(ad);
    // Loading happens on the other thread, so IsLoaded can be relied on only after this wait.
    network->Simulator().Dispatcher().WaitUntilIdle();
    EXPECT_TRUE(initialised.load());
    ASSERT_TRUE(network->IsLoaded(ad));
    network->ShowAd(ad);
    network->Simulator().Dispatcher().WaitUntilIdle();
    EXPECT_TRUE(closedFlag.load());
    EXPECT_TRUE(handled.empty()) << "nothing ran on the main thread before it drained its queue";
    // Runs the posted handlers on this thread, in the order they were posted.
    rt.Step();
    EXPECT_EQ(handled, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_EQ(onMain.load(), 0);
    // Three calls: initialised, loaded and closed. The posted lambdas do not count themselves.
    EXPECT_EQ(offMain.load(), 3);
}

} // namespace
} // namespace engine
