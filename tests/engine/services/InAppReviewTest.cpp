// The review flow: request → ticket → launch, results on the main thread after the delay, and
// scripted errors.

#include "engine/core/Runtime.h"
#include "engine/platform/SimulatedInAppReview.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace engine {
namespace {

// Each test builds a simulated review on the fixture's runtime, starts a request or a launch, and
// steps frames until the callback has filled an optional, so an empty optional means nothing has
// been delivered. A request hands back a ticket with its error code, and a launch takes that
// ticket and reports an error code alone. The fixture records the id of the thread that steps the
// frames, and callbacks compare their own thread with it.
class InAppReviewTest : public ::testing::Test {
  protected:
    InAppReviewConfig Config(CallbackDelivery delivery = CallbackDelivery::Deterministic) {
        InAppReviewConfig config;
        config.delivery = delivery;
        config.delaySeconds = 0.5;
        return config;
    }
    Runtime rt;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(InAppReviewTest, ARequestedTicketLaunchesTheDialogOnceResultsArriveOnTheMainThreadAfterTheDelay) {
    SimulatedInAppReview review(rt, Config());
    int presented = 0;
    review.SetPresenter([&] { ++presented; });

    std::optional<ReviewFlowResult> requested;
    double requestedAt = -1;
    review.RequestReviewFlow([&](const ReviewFlowResult& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        requested = r;
        requestedAt = Time::RealTime();
    });
    // 0.45 s stops short of the 0.5 s delay; the next 0.1 s makes 0.55 s, enough to pass it and
    // reach the frame that delivers.
    rt.RunSeconds(0.45);
    EXPECT_FALSE(requested) << "delivered before the delay";
    rt.RunSeconds(0.1);
    ASSERT_TRUE(requested);
    // The request was made before any frame ran, so the delivery time can be compared with the
    // delay itself.
    EXPECT_GE(requestedAt, 0.5);
    EXPECT_EQ(requested->error, ReviewErrorCode::NoError);
    ASSERT_TRUE(requested->ticket.IsValid());

    std::optional<ReviewErrorCode> launched, relaunched;
    review.LaunchReviewFlow(requested->ticket, [&](ReviewErrorCode e) { launched = e; });
    rt.RunSeconds(0.6);
    EXPECT_EQ(launched, ReviewErrorCode::NoError);
    EXPECT_EQ(presented, 1);

    // A ticket is good for one launch.
    review.LaunchReviewFlow(requested->ticket, [&](ReviewErrorCode e) { relaunched = e; });
    review.LaunchReviewFlow(ReviewTicket{},
                            [](ReviewErrorCode e) { EXPECT_EQ(e, ReviewErrorCode::InvalidRequest); });
    rt.RunSeconds(0.6);
    EXPECT_EQ(relaunched, ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(presented, 1);
    // One request and three launches: refused launches are recorded as calls too.
    EXPECT_EQ(review.Calls().size(), 4u);
}

TEST_F(InAppReviewTest, ScriptedErrorsComeBackWithTheirNames) {
    SimulatedInAppReview review(rt, Config());
    review.SetRequestError(ReviewErrorCode::ServiceUnavailable);
    std::optional<ReviewFlowResult> failed;
    review.RequestReviewFlow([&](const ReviewFlowResult& r) { failed = r; });
    rt.RunSeconds(0.6);
    ASSERT_TRUE(failed);
    EXPECT_STREQ(ReviewErrorCodeName(failed->error), "ServiceUnavailable");
    EXPECT_FALSE(failed->ticket.IsValid());

    // Requests must succeed again here, or there would be no valid ticket and the launch error
    // could not be told from a bad ticket.
    review.SetRequestError(ReviewErrorCode::NoError);
    review.SetLaunchError(ReviewErrorCode::NetworkError);
    int presented = 0;
    review.SetPresenter([&] { ++presented; });
    std::optional<ReviewErrorCode> launched;
    review.RequestReviewFlow([&](const ReviewFlowResult& r) {
        review.LaunchReviewFlow(r.ticket, [&](ReviewErrorCode e) { launched = e; });
    });
    // The launch starts inside the request's callback, so two 0.5 s delays run one after the
    // other; 1.2 s covers both and the frames between.
    rt.RunSeconds(1.2);
    ASSERT_TRUE(launched);
    EXPECT_STREQ(ReviewErrorCodeName(*launched), "NetworkError");
    EXPECT_EQ(presented, 0);
}

TEST_F(InAppReviewTest, ThreadedDeliveryStillLandsOnTheMainThreadQueue) {
    InAppReviewConfig config = Config(CallbackDelivery::WorkerThread);
    config.delaySeconds = 0;
    SimulatedInAppReview review(rt, config);
    std::optional<std::thread::id> ranOn;
    review.RequestReviewFlow([&](const ReviewFlowResult&) { ranOn = std::this_thread::get_id(); });
    // Waits until the worker has handed the result over. The callback itself must still be waiting
    // for the Step below, which drains the main-thread queue.
    review.Dispatcher().WaitUntilIdle();
    EXPECT_FALSE(ranOn) << "ran before the main thread drained its queue";
    rt.Step();
    EXPECT_EQ(ranOn, mainThread);
}

} // namespace
} // namespace engine
