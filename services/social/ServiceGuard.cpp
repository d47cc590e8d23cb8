/*
 * Watches a deadline by posting a check to the main thread queue, which posts itself again until
 * the call is settled or time runs out.
 */
#include "services/social/ServiceGuard.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

void checkAnswerDeadline(double deadline, std::function<bool()> settled, std::function<void()> expire) {
  MainThreadQueue::post([deadline, settled = std::move(settled), expire = std::move(expire)]() mutable {
    // Tested before the clock, so an answer that arrived by this check wins even past the
    // deadline.
    if (settled()) return;
    if (Time::unscaledTime() < deadline) return checkAnswerDeadline(deadline, std::move(settled), std::move(expire));
    expire();
  });
}

}  // namespace

void ServiceGuard::startDeadline(double seconds, std::function<bool()> settled, std::function<void()> expire) {
  checkAnswerDeadline(Time::unscaledTime() + seconds, std::move(settled), std::move(expire));
}

}  // namespace carom
