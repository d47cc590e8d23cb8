/*
 * Filters opened chests by the type in the payload and adds one for each match. The key and the
 * list of types are set per instance, so several achievements can share this class with different
 * chests.
 */
#include "economy/achievements/kinds/AchievementHandlerRewardChests.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"

namespace carom {

std::string AchievementHandlerRewardChests::behaviourKey() const {
  if (handlerBehaviourKey.empty())
    KDebug::LogError("[AchievementHandlerRewardChests] undefined behaviour key on reward chest counter achievement!");
  return handlerBehaviourKey;
}

void AchievementHandlerRewardChests::startCheckingForProgress() {
  observe("RewardChestOpened", [this](const std::any& payload) { rewardChestOpened(payload); });
}

void AchievementHandlerRewardChests::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerRewardChests::rewardChestOpened(const std::any& payload) {
  const BoxType* type = NotificationServer::payloadAs<BoxType>(payload, "[AchievementHandlerRewardChests]");
  // An empty list matches no chest, so the counter then never moves.
  if (type != nullptr && std::ranges::find(validChestTypes, *type) != validChestTypes.end()) incrementCounter(1);
}

}  // namespace carom
