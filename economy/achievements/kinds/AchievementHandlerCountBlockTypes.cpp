/*
 * Counts destroyed blocks by type: each notification carries a block pointer, whose current type
 * is looked up in the configured list before the counter moves.
 */
#include "economy/achievements/kinds/AchievementHandlerCountBlockTypes.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/PooledBlock.h"

namespace carom {

std::string AchievementHandlerCountBlockTypes::behaviourKey() const {
  if (blockTypeBehaviourKey.empty())
    KDebug::LogError("[AchievementHandlerCountBlockTypes] undefined behaviour key on block type counter achievement!");
  return blockTypeBehaviourKey;
}

void AchievementHandlerCountBlockTypes::startCheckingForProgress() {
  observe("BlockWasDestroyed", [this](const std::any& payload) { blockWasDestroyed(payload); });
}

void AchievementHandlerCountBlockTypes::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountBlockTypes::blockWasDestroyed(const std::any& payload) {
  PooledBlock* const* block =
      NotificationServer::payloadAs<PooledBlock*>(payload, "[AchievementHandlerCountBlockTypes]");
  // Two separate nulls: the outer pointer means no usable payload, the inner one a post without a
  // block. Both must be ruled out before currentType is called.
  if (block == nullptr || *block == nullptr) return;
  // With the list {gem}, a gem adds one and a giftCrate nothing.
  if (std::ranges::find(validBlockTypes, (*block)->currentType()) != validBlockTypes.end()) incrementCounter(1);
}

}  // namespace carom
