/*
 * Simulates the two steps of a review: a request issues a ticket and a launch uses it up. Both
 * settle their result under the mutex and then schedule the callback, so a later change of the
 * scripted errors leaves results under way as they were. Callbacks run without the mutex held,
 * which lets them call back into this object.
 */
#include "engine/platform/SimulatedInAppReview.h"

#include "engine/core/Log.h"

namespace engine {

SimulatedInAppReview::SimulatedInAppReview(Runtime& runtime, InAppReviewConfig config)
    : config_(config),
      dispatcher_(CallbackDispatcher::Create(runtime, MainThreadDelivery(config.delivery), "in-app review")) {
}

SimulatedInAppReview::~SimulatedInAppReview() {
    // Launch results use this object: none may run once its members start to go.
    dispatcher_->Stop();
}

void SimulatedInAppReview::RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) {
    ReviewFlowResult result;
    {
        std::lock_guard lock(mutex_);
        result.error = requestError_;
        if (result.error == ReviewErrorCode::NoError) {
            // Ids start at 1 and advance only on success: success, error, success issues 1 and
            // then 2.
            result.ticket.id = nextTicket_++;
            openTickets_.insert(result.ticket.id);
        }
        calls_.push_back({ReviewCall::Kind::Request, result.error, result.ticket.id});
    }
    Log::Debugf("in-app review: flow requested ({})", ReviewErrorCodeName(result.error));
    dispatcher_->Schedule(config_.delaySeconds, [done = std::move(done), result] {
        if (done) done(result);
    });
}

void SimulatedInAppReview::LaunchReviewFlow(const ReviewTicket& ticket,
                                            std::function<void(ReviewErrorCode)> done) {
    ReviewErrorCode result = ReviewErrorCode::InvalidRequest;
    {
        std::lock_guard lock(mutex_);
        // Erasing both checks the ticket and uses it up. A launch that fails with the scripted
        // error has spent its ticket too, so a second try with it gets InvalidRequest.
        if (openTickets_.erase(ticket.id) > 0) result = launchError_;
        calls_.push_back({ReviewCall::Kind::Launch, result, ticket.id});
    }
    dispatcher_->Schedule(config_.delaySeconds, [this, done = std::move(done), result] {
        if (result == ReviewErrorCode::NoError) {
            Log::Info("in-app review: the review dialog is shown");
            std::function<void()> presenter;
            {
                std::lock_guard lock(mutex_);
                // Copied under the lock and called outside it, so the presenter may itself call
                // SetPresenter. It is read at delivery, so one installed after the launch call
                // still runs.
                presenter = presenter_;
            }
            if (presenter) presenter();
        } else {
            Log::Infof("in-app review: launch failed ({})", ReviewErrorCodeName(result));
        }
        // Runs after the presenter, on success and failure alike.
        if (done) done(result);
    });
}

void SimulatedInAppReview::SetRequestError(ReviewErrorCode code) {
    std::lock_guard lock(mutex_);
    requestError_ = code;
}

void SimulatedInAppReview::SetLaunchError(ReviewErrorCode code) {
    std::lock_guard lock(mutex_);
    launchError_ = code;
}

void SimulatedInAppReview::SetPresenter(std::function<void()> presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

std::vector<ReviewCall> SimulatedInAppReview::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

} // namespace engine
