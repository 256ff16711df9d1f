// Ad callbacks from worker threads, many at once: every reward is granted exactly once, always on
// the main thread, and nothing the callbacks carry is lost or doubled. Run under ThreadSanitizer
// too (see the report on the build).

#include "tests/game/services/AdsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace game::adstest {
namespace {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;

/// A mediation SDK whose notifications the test fires itself, from any thread.
class FiredMediation final : public engine::MediationAds {
  public:
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    // Ids for both kinds of listener come from the one counter next_, so an id sits in only one of
    // the two maps and Unsubscribe can erase it from both without asking which kind it was.
    engine::AdSubscription SubscribeSdkInitialized(std::function<void()> listener) override {
        std::lock_guard lock(mutex_);
        initListeners_[next_] = std::move(listener);
        return next_++;
    }
    bool IsInitialized() const override { return initialized_.load(); }
    // Only counts the request and never answers it with a loaded or failed event. The count
    // therefore measures how often the manager asked for a rewarded ad.
    void LoadAd(AdFormat format, const std::string&) override {
        if (format == AdFormat::Rewarded) ++rewardedLoads;
    }
    bool IsAdReady(AdFormat, const std::string&) const override { return false; }
    void ShowAd(AdFormat, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, engine::BannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void ShowMediationDebugger() override {}
    engine::AdSubscription Subscribe(AdFormat format, AdEventKind kind,
                                     engine::AdListener listener) override {
        std::lock_guard lock(mutex_);
        listeners_[next_] = {format, kind, std::move(listener)};
        return next_++;
    }
    // Stops later notifications only. A Fire that has already copied its listeners still calls
    // them after this returns, because the calls are made outside the lock.
    void Unsubscribe(engine::AdSubscription s) override {
        std::lock_guard lock(mutex_);
        listeners_.erase(s);
        initListeners_.erase(s);
    }

    /// Reports initialisation done, from the calling thread.
    void FireInitialized() {
        // Set before the listeners run, so one that asks IsInitialized from inside its callback
        // gets true.
        initialized_.store(true);
        // The listeners are copied under the lock and called after it is released. std::mutex is
        // not recursive, so a listener that subscribes or unsubscribes from its callback would
        // deadlock if the lock were still held.
        std::vector<std::function<void()>> fns;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, fn] : initListeners_)
                fns.push_back(fn);
        }
        for (auto& fn : fns)
            fn();
    }
    /// Delivers one notification, from the calling thread, as an SDK thread would.
    void Fire(const AdEvent& event) {
        // Copied first and called unlocked, as in FireInitialized. Here it also lets several
        // threads be inside the same listener at once; holding the mutex during the calls would
        // serialise them and take away the contention the test is for.
        std::vector<engine::AdListener> fns;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, l] : listeners_)
                if (l.format == event.format && l.kind == event.kind) fns.push_back(l.fn);
        }
        for (auto& fn : fns)
            fn(event);
    }

    // Raised in LoadAd on whichever thread calls it and read by the test while workers may be
    // running, hence atomic.
    std::atomic<int> rewardedLoads{0};

  private:
    struct Listener {
        AdFormat format;
        AdEventKind kind;
        engine::AdListener fn;
    };
    // Guards both listener maps and next_. The atomics are used without it.
    mutable std::mutex mutex_;
    std::map<engine::AdSubscription, std::function<void()>> initListeners_;
    std::map<engine::AdSubscription, Listener> listeners_;
    engine::AdSubscription next_ = 1;
    std::atomic<bool> initialized_{false};
};

/// Counts the reward dispatches ("Reward Received") and the ones made off the main thread, and
/// the app-open dismissals.
class DispatchThreads {
  public:
    // Must be constructed on the main thread, since the constructing thread's id is what every
    // later dispatch is compared with.
    DispatchThreads() : main_(std::this_thread::get_id()) {
        // The sink runs on the thread that writes the log line, which is how the thread of a
        // dispatch is seen. Texts are compared whole, so rewording either log message in the game
        // code leaves these counters at zero.
        id_ = engine::Log::AddSink([this](const engine::LogLine& l) {
            if (l.text == "AppOpenAd dismissed.") ++dismissals_;
            if (l.text != "Reward Received") return;
            ++dispatches_;
            if (std::this_thread::get_id() != main_) ++offMain_;
        });
    }
    // The sink captured this, so it has to be gone before the counters are destroyed.
    ~DispatchThreads() { engine::Log::RemoveSink(id_); }
    int Dispatches() const { return dispatches_.load(); }
    int OffMainThread() const { return offMain_.load(); }
    int AppOpenDismissals() const { return dismissals_.load(); }

  private:
    std::thread::id main_;
    int id_ = 0;
    std::atomic<int> dispatches_{0};
    std::atomic<int> offMain_{0};
    std::atomic<int> dismissals_{0};
};

// Eight workers fire paid, rewarded and hidden events at the manager while the main thread steps
// frames; afterwards the log lines, grant records, reloads and revenue records are each counted
// against the number of events fired.
TEST_F(AdsTest, ThousandsOfMediationCallbacksFromWorkerThreadsGrantEachRewardOnceOnTheMainThread) {
    auto sdk = std::make_shared<FiredMediation>();
    // Installed before AddAds so that the manager finds this SDK when it starts. The test keeps
    // its own pointer to fire events through.
    rt->SetService<engine::MediationAds>(std::static_pointer_cast<engine::MediationAds>(sdk));
    DispatchThreads dispatches;
    AdsManager* ads = AddAds();
    AddRewardReceiver();
    Data_GF::RewardAdType = RewardedAdType::Wings;
    rt->Step(); // Start subscribes to initialisation
    // Initialisation is reported from another thread too. Joining first means the report is
    // complete before the next frame handles it.
    std::thread([&] { sdk->FireInitialized(); }).join();
    rt->Step(); // the set-up runs on the main thread
    const int loadsAtStart = sdk->rewardedLoads.load();
    // Set-up asks for one rewarded ad. That request is subtracted later, so that only reloads
    // after a dismissal are counted.
    ASSERT_EQ(loadsAtStart, 1);

    constexpr int kThreads = 8;
    constexpr int kRewardsPerThread = 500;
    // 8 threads with 500 rewards each make 4000 rewards.
    constexpr int kRewards = kThreads * kRewardsPerThread;
    // A starting gate: each worker takes one off and spins until the count is zero, so that no
    // thread finishes its events before the others have begun.
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int i = 0; i < kRewardsPerThread; ++i) {
                AdEvent e;
                e.format = AdFormat::Rewarded;
                e.info.adUnitId = kRewardedId;
                e.info.format = "REWARDED";
                e.info.networkName = "Thread" + std::to_string(t);
                e.kind = AdEventKind::RevenuePaid;
                // Runs from 0.001 to 0.5 within a thread, so every paid event carries a positive
                // amount.
                e.info.revenue = 0.001 * (i + 1);
                sdk->Fire(e);
                // The same event is sent again with another kind, so each worker delivers paid,
                // rewarded, hidden in that order for every ad, while the order between workers is
                // left open.
                e.kind = AdEventKind::Rewarded;
                sdk->Fire(e);
                e.kind = AdEventKind::Hidden;
                sdk->Fire(e);
            }
        });
    // The main thread keeps running frames while the callbacks pour in.
    for (int frame = 0; frame < 100000 && dispatches.Dispatches() < kRewards; ++frame)
        rt->Step();
    // The loop above can end on the last reward while a worker still has its final Hidden event to
    // fire. Joining makes sure that all events are in before anything is counted.
    for (std::thread& t : threads)
        t.join();
    // Gives work queued by the last callbacks its turn, and gives a doubled reward the chance to
    // show up in the counts.
    for (int frame = 0; frame < 5; ++frame)
        rt->Step();

    EXPECT_EQ(dispatches.Dispatches(), kRewards);
    EXPECT_EQ(dispatches.OffMainThread(), 0);
    // Counts the analytics records, whereas Dispatches counts log lines, so a reward that was
    // dispatched but not recorded would show as a difference between the two.
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), kRewards);
    EXPECT_EQ(sdk->rewardedLoads.load() - loadsAtStart, kRewards) << "one reload per dismissal";
    int impressions = 0;
    for (const engine::AnalyticsRecord& r : services.analyticsLog->Events(engine::AnalyticsSink::Named))
        if (r.name == "ad_impression") ++impressions;
    EXPECT_EQ(impressions, kRewards);
    EXPECT_EQ(services.analyticsLog->Events(engine::AnalyticsSink::Revenue).size(),
              static_cast<size_t>(kRewards));
    EXPECT_GT(ads->revenue, 0);

    // Callbacks that arrive after the manager is gone touch nothing.
    engine::Destroy(&ads->GetObject());
    // A frame between Destroy and the late event lets the teardown take its course first.
    rt->Step();
    std::thread([&] {
        AdEvent e;
        e.format = AdFormat::Rewarded;
        e.kind = AdEventKind::Rewarded;
        sdk->Fire(e);
    }).join();
    // A reward wrongly queued by the late event would be dispatched in these frames and lift the
    // count above 4000.
    rt->RunFrames(3);
    EXPECT_EQ(dispatches.Dispatches(), kRewards);
}

class AdsWorkerThreadTest : public AdsTest {
  protected:
    AdsWorkerThreadTest() {
        // The base constructor has already launched a runtime with default services. Launch quits
        // that one and starts another, with both networks calling back from worker threads and no
        // delays.
        Launch([](engine::ServicesConfig& c) {
            for (engine::AdSimulatorConfig* ads : {&c.mediationAds, &c.secondaryAds}) {
                ads->delivery = engine::CallbackDelivery::WorkerThread;
                ads->initDelaySeconds = 0;
                ads->loadDelaySeconds = 0;
                ads->interstitial.showSeconds = 0;
                ads->rewarded.showSeconds = 0;
                ads->appOpen.showSeconds = 0;
                // The tests never close an ad themselves but wait for the screen to clear, so the
                // simulated networks have to do the closing.
                ads->autoClose = true;
            }
        });
    }
    /// One frame, after the networks' threads have delivered what they had.
    void Frame() {
        // Waiting for both dispatchers before the step makes a frame limit count real progress;
        // otherwise frames could run out while a network thread had not yet been scheduled.
        services.mediationAds->Simulator().Dispatcher().WaitUntilIdle();
        services.secondaryAds->Simulator().Dispatcher().WaitUntilIdle();
        rt->Step();
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame.
    bool FramesUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool NothingOnScreen() const {
        return !services.mediationAds->ShowingAd() && !services.secondaryAds->ShowingAd();
    }
};

TEST_F(AdsWorkerThreadTest, RewardsFromBothNetworksOnTheirThreadsAreGrantedOnceEachOnTheMainThread) {
    DispatchThreads dispatches;
    AdsManager* ads = AddAds({true, true});
    AddRewardReceiver();
    Data_GF::RewardAdType = RewardedAdType::Wings;
    // All four kinds of ad must be loaded before the first cycle, since the cycles take them in
    // turn.
    ASSERT_TRUE(FramesUntil([&] {
        return services.mediationAds->IsAdReady(AdFormat::Rewarded, kRewardedId) &&
               AdMob_GF::IsRewardedAvailable() && AdMob_GF::IsInterstitialReady() &&
               AppOpenAdManager::Instance->IsAdAvailable();
    }));

    // Each of the four cases runs 150 times, which gives 450 rewards and 150 app-open ads.
    constexpr int kCycles = 600;
    int granted = 0, appOpenShows = 0;
    for (int i = 0; i < kCycles; ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i));
        switch (i % 4) {
        case 0: // the mediation SDK's rewarded ad, through the request gate
            // Waits for the manager's own gate, isShowAd, as well as for a loaded ad.
            // ShowRewardedAd is not checked here; a refused request shows up below as a reward
            // that never arrives.
            ASSERT_TRUE(FramesUntil([&] {
                return ads->isShowAd && services.mediationAds->IsAdReady(AdFormat::Rewarded, kRewardedId);
            }));
            ads->ShowRewardedAd();
            break;
        case 1:
            ASSERT_TRUE(FramesUntil([] { return AdMob_GF::IsRewardedAvailable(); }));
            ASSERT_TRUE(AdMob_GF::ShowRewardedAd());
            break;
        case 2:
            ASSERT_TRUE(FramesUntil([] { return AdMob_GF::IsInterstitialReady(); }));
            // Called with true, this interstitial is expected to grant a reward, so it falls
            // through to the same count as the rewarded ads.
            ASSERT_TRUE(AdMob_GF::ShowAdMobSimpleInterstitial(true));
            break;
        case 3: { // an app-open ad: revenue, no reward
            AppOpenAdManager* m = AppOpenAdManager::Instance.Get();
            ASSERT_TRUE(FramesUntil(
                [&] {
                    return m->IsAdAvailable() && m->toggle && !AppOpenAdManager::isShowingAd &&
                           NothingOnScreen();
                },
                1200));
            m->ShowAppOpenAd();
            ++appOpenShows;
            // No reward marks the end of an app-open ad, so the cycle waits for the dismissal's
            // log line instead.
            ASSERT_TRUE(FramesUntil([&] { return dispatches.AppOpenDismissals() == appOpenShows; }));
            // Continues the for loop, not the switch, and so skips the reward count below.
            continue;
        }
        }
        ++granted;
        // Compared for equality, so a doubled reward overshoots and fails here within a cycle or
        // so of its cause, not only in the final totals.
        ASSERT_TRUE(FramesUntil([&] { return dispatches.Dispatches() == granted; }));
        // The reward can arrive while the ad is still up; the next cycle must not start on top of
        // it.
        ASSERT_TRUE(FramesUntil([&] { return NothingOnScreen(); }));
    }
    // Thirty spare frames for a late duplicate to turn up before the totals are read.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(dispatches.Dispatches(), granted);
    EXPECT_EQ(dispatches.OffMainThread(), 0);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), granted);
    // The revenue sink can hold other sources, so records are picked by name. The rewarded and
    // interstitial ads of cases 1 and 2 are not expected to add any, which leaves the 150 app-open
    // ads.
    int admobRevenue = 0;
    for (const engine::AnalyticsRecord& r : services.analyticsLog->Events(engine::AnalyticsSink::Revenue))
        if (r.name == "admob_sdk") ++admobRevenue;
    EXPECT_EQ(admobRevenue, appOpenShows) << "one paid report per app-open impression";
}

} // namespace
} // namespace game::adstest
