#pragma once
// The platform's in-app review: ask for a review flow (which yields a ticket), then launch the
// flow with that ticket. Whether a dialog really appears is the platform's business; the game
// only learns the error codes. Results arrive on the main thread.

#include <cstdint>
#include <functional>

namespace engine {

enum class ReviewErrorCode { NoError, ServiceUnavailable, NetworkError, InvalidRequest, InternalError };

/// The code's name as the game reports it ("NoError", "ServiceUnavailable", …).
[[nodiscard]] const char* ReviewErrorCodeName(ReviewErrorCode code);

/// Permission to launch one review flow; valid once a request succeeded, used up by a launch.
struct ReviewTicket {
    std::uint64_t id = 0;
    [[nodiscard]] bool IsValid() const { return id != 0; }
};

struct ReviewFlowResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewTicket ticket; ///< valid only when error is NoError
};

class InAppReview {
  public:
    virtual ~InAppReview() = default;
    /// Asks for a review flow; `done` runs later on the main thread. Main thread.
    virtual void RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) = 0;
    /// Launches the flow `ticket` allows; `done` runs later on the main thread with the outcome.
    virtual void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void(ReviewErrorCode)> done) = 0;
};

} // namespace engine
