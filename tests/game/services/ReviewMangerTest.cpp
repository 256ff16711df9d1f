// The in-app review object: activated, it asks the platform for a review flow and launches the
// dialog with the ticket; each outcome is reported, app-open ads stay off.

#include "game/economy/ReviewManger.h"
#include "game/services/AppOpenAdManager.h"
#include "tests/game/services/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace game::adstest {
namespace {

using engine::ReviewErrorCode;

struct ReviewCase {
    const char* label;
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    ReviewState state;
    const char* event;
    size_t platformCalls; ///< request, then launch
};

class ReviewMangerTest : public AdsTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewMangerTest, ActivatingTheObjectRequestsAndLaunchesTheReviewAndReportsTheOutcome) {
    const ReviewCase& c = GetParam();
    StartNamedEvents();
    services.review->SetRequestError(c.requestError);
    services.review->SetLaunchError(c.launchError);
    AppOpenAdManager::isShowingAd = false;
    engine::SceneObject* object = Active().CreateObject("ReviewManager");
    object->SetActive(false);
    auto* review = object->AddComponent<ReviewManger>();

    object->SetActive(true);
    rt->Step();
    EXPECT_TRUE(AppOpenAdManager::isShowingAd) << "no app-open ad over or after the dialog";
    EXPECT_EQ(review->state, ReviewState::Requesting);
    Run(2);
    EXPECT_EQ(review->state, c.state);
    EXPECT_FALSE(review->_playReviewInfo.IsValid()) << "the ticket is forgotten after the launch";
    EXPECT_EQ(CountRecord(std::string("named event ") + c.event), 1);
    EXPECT_EQ(services.review->Calls().size(), c.platformCalls);

    // A second request while one is under way is ignored; after it, a new one may start.
    review->RequestReviews();
    review->RequestReviews();
    EXPECT_EQ(services.review->Calls().size(), c.platformCalls + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReviewMangerTest,
    ::testing::Values(
        ReviewCase{"Shown", ReviewErrorCode::NoError, ReviewErrorCode::NoError, ReviewState::Shown,
                   "RateUs_Review_Shown", 2},
        ReviewCase{"RequestFails", ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, ReviewState::Failed,
                   "RateUs_Error_NetworkError", 1},
        ReviewCase{"LaunchFails", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, ReviewState::Failed,
                   "RateUs_Error_Lunch_InternalError", 2}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace game::adstest
