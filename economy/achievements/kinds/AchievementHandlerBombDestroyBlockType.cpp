/*
 * Turns bomb hits on listed block types into counter steps: the observer passes each payload to
 * blockDestroyedByBomb, which filters it and calls incrementCounter.
 */
#include "economy/achievements/kinds/AchievementHandlerBombDestroyBlockType.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"

namespace carom {

std::string AchievementHandlerBombDestroyBlockType::behaviourKey() const {
  if (blockTypeBehaviourKey.empty())
    KDebug::LogError(
        "[AchievementHandlerBombDestroyBlockType] undefined behaviour key on block type counter achievement!");
  return blockTypeBehaviourKey;
}

void AchievementHandlerBombDestroyBlockType::startCheckingForProgress() {
  // Capturing this relies on the observer not outliving the handler, which owns the registration.
  observe("BlockDestroyedByBomb", [this](const std::any& payload) { blockDestroyedByBomb(payload); });
}

void AchievementHandlerBombDestroyBlockType::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerBombDestroyBlockType::blockDestroyedByBomb(const std::any& payload) {
  const BlockType* type = NotificationServer::payloadAs<BlockType>(payload, "[AchievementHandlerBombDestroyBlockType]");
  // A null payload result counts nothing. A type listed twice still adds one, as find stops at the
  // first match.
  if (type != nullptr && std::ranges::find(validBlockTypes, *type) != validBlockTypes.end()) incrementCounter(1);
}

}  // namespace carom
