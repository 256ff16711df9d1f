#pragma once
// The in-app review on the desktop and in tests. A request yields a fresh ticket (or the
// scripted error); a launch with a ticket that was issued and not yet used "shows" the dialog:
// one info log line and the presenter the app installed (the window draws it). A ticket never
// issued, or already used, yields InvalidRequest. Each outcome is decided when the call is made
// and delivered on the main thread after the configured delay; every call is recorded.

#include "engine/platform/CallbackDispatcher.h"
#include "engine/platform/InAppReview.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace engine {

class Runtime;

struct InAppReviewConfig {
    /// Threaded modes deliver through the main-thread queue: results always land there.
    CallbackDelivery delivery = CallbackDelivery::Deterministic;
    double delaySeconds = 0.5;
};

struct ReviewCall {
    enum class Kind { Request, Launch };
    Kind kind = Kind::Request;
    ReviewErrorCode result = ReviewErrorCode::NoError;
    std::uint64_t ticket = 0; ///< issued (Request) or presented (Launch)
};

class SimulatedInAppReview final : public InAppReview {
  public:
    explicit SimulatedInAppReview(Runtime& runtime, InAppReviewConfig config = {});
    ~SimulatedInAppReview() override;
    SimulatedInAppReview(const SimulatedInAppReview&) = delete;
    SimulatedInAppReview& operator=(const SimulatedInAppReview&) = delete;

    void RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) override;
    void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void(ReviewErrorCode)> done) override;

    // [SECTION] Script and record
    /// The error the next requests report (NoError: they succeed).
    void SetRequestError(ReviewErrorCode code);
    /// The error the next launches with a good ticket report.
    void SetLaunchError(ReviewErrorCode code);
    /// Called on the main thread when a launch shows the dialog.
    void SetPresenter(std::function<void()> presenter);
    /// Every call, in call order, with the outcome it was given.
    [[nodiscard]] std::vector<ReviewCall> Calls() const;
    [[nodiscard]] CallbackDispatcher& Dispatcher() { return *dispatcher_; }

  private:
    InAppReviewConfig config_;
    std::shared_ptr<CallbackDispatcher> dispatcher_;
    mutable std::mutex mutex_;
    ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
    std::function<void()> presenter_;
    std::uint64_t nextTicket_ = 1;
    std::set<std::uint64_t> openTickets_;
    std::vector<ReviewCall> calls_;
};

} // namespace engine
