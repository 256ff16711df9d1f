/*
 * Runs the in-app review as two asynchronous steps, started when the component starts: request a
 * ticket, then launch the dialog with it. The state field follows the steps from Requesting
 * through Launching to Shown, or to Failed at whichever step breaks, and also blocks overlapping
 * requests.
 */
#include "game/economy/ReviewManger.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"

#include <string>

namespace game {

namespace {
engine::InAppReview* ReviewService() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::InAppReview>() : nullptr;
}
} // namespace

void ReviewManger::Start() {
    // No app-open ad may cover the dialog, nor show after it.
    AppOpenAdManager::isShowingAd = true;
    RequestReviews();
}

void ReviewManger::RequestReviews() {
    // Only a request in progress blocks a new one; after Shown or Failed another call starts over.
    if (state == ReviewState::Requesting || state == ReviewState::Launching) return;
    engine::InAppReview* review = ReviewService();
    if (!review) {
        engine::Log::Warning("ReviewManger: no in-app review service; no review dialog");
        state = ReviewState::Failed;
        return;
    }
    state = ReviewState::Requesting;
    // The callbacks hold a Ref, not a bare pointer, because they may run after this component is
    // gone; Get then yields null and the result is dropped.
    const engine::Ref<ReviewManger> self = this;
    review->RequestReviewFlow([self](const engine::ReviewFlowResult& flow) {
        ReviewManger* m = self.Get();
        if (!m) return;
        if (flow.error != engine::ReviewErrorCode::NoError) {
            m->state = ReviewState::Failed;
            ads_support::SendNamedEvent(std::string("RateUs_Error_") + engine::ReviewErrorCodeName(flow.error));
            return;
        }
        // Looked up again because the runtime or its service may have gone while the request was
        // pending.
        engine::InAppReview* service = ReviewService();
        if (!service) {
            m->state = ReviewState::Failed;
            return;
        }
        m->_playReviewInfo = flow.ticket;
        m->state = ReviewState::Launching;
        service->LaunchReviewFlow(flow.ticket, [self](engine::ReviewErrorCode launched) {
            ReviewManger* r = self.Get();
            if (!r) return;
            // The ticket is cleared whether the launch worked or failed, so a later attempt has to
            // request its own.
            r->_playReviewInfo = {};
            if (launched != engine::ReviewErrorCode::NoError) {
                r->state = ReviewState::Failed;
                ads_support::SendNamedEvent(std::string("RateUs_Error_Lunch_") + engine::ReviewErrorCodeName(launched));
                return;
            }
            // Means the flow ended without an error, not that the player left a review.
            r->state = ReviewState::Shown;
            ads_support::SendNamedEvent("RateUs_Review_Shown");
        });
    });
}

MS_REGISTER_ENUM(ReviewState,
                 {{"Idle", 0}, {"Requesting", 1}, {"Launching", 2}, {"Shown", 3}, {"Failed", 4}});

MS_REGISTER(ReviewManger) {
    r.MS_STATE(state).MS_METHOD(RequestReviews);
}

} // namespace game
