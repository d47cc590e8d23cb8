/*
 * Compares the boost in each activation notification with the one configured and steps the counter
 * on a match.
 */
#include "economy/achievements/kinds/AchievementHandlerCountBoosts.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"

namespace carom {

std::string AchievementHandlerCountBoosts::behaviourKey() const {
  // The empty key is still returned after the error is logged, so the caller carries on with an
  // empty string.
  if (boostBehaviourKey.empty())
    KDebug::LogError("[AchievementHandlerCountBoosts] undefined behaviour key on boost counter achievement!");
  return boostBehaviourKey;
}

void AchievementHandlerCountBoosts::startCheckingForProgress() {
  observe("BoostWasActivated", [this](const std::any& payload) { boostWasActivated(payload); });
}

void AchievementHandlerCountBoosts::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountBoosts::boostWasActivated(const std::any& payload) {
  const BoostType* type = NotificationServer::payloadAs<BoostType>(payload, "[AchievementHandlerCountBoosts]");
  // A null payload result is skipped before the comparison.
  if (type != nullptr && *type == trackedBoost) incrementCounter(1);
}

}  // namespace carom
