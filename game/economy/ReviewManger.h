#pragma once
// The in-app review request. Activating its object (the HUD's rating flow does, through
// AdsManager::ReviewManager) runs the request once, on its first frame: the secondary network's
// app-open ads are held off for good, a review flow is asked of the platform, and the ticket it
// yields launches the platform's rating dialog. Errors are reported as named events only; the
// game never waits for the review.
//
//   request error   "RateUs_Error_" + code name, and the request ends
//   launch error    "RateUs_Error_Lunch_" + code name
//   dialog shown    "RateUs_Review_Shown" (so a run without a screen can see the outcome)
//
// The platform client is the runtime's InAppReview service, asked for at each step.

#include "engine/core/Component.h"
#include "engine/platform/InAppReview.h"

namespace game {

/// Where a review request stands; read by the screens that build on it.
enum class ReviewState { Idle, Requesting, Launching, Shown, Failed };

class ReviewManger : public engine::Component {
    MS_COMPONENT(ReviewManger)
  public:
    /// The ticket of the review flow being launched; invalid before the request and after the launch.
    engine::ReviewTicket _playReviewInfo;
    ReviewState state = ReviewState::Idle;

    void Start() override;
    /// Asks for a review flow and launches it. Ignored while a request is under way.
    void RequestReviews();
};

} // namespace game
