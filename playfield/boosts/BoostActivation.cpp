/*
 * Spends one start boost and turns it into a timed treasure drop. activateBoost looks up the
 * boost's record in the powerup controller, lowers and saves its count, then picks the handler for
 * the type; each handler goes through dropTreasure and adds one to the controller's
 * powerupsUsedThisLevel. Analytics and the "BoostWasActivated" notification come last, so
 * listeners see a count that is already lowered and saved.
 */
#include "playfield/boosts/BoostActivation.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayAnalytics.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/treasures/TreasureDropper.h"

namespace carom {

bool BoostActivation::activateBoost(BoostType type, Transform* dropTarget, int activationIndex) {
  BoostMeta* boost = controller_.boostWithType(type);
  if (boost == nullptr) {
    KDebug::LogError("[PowerupController] Failed to get boostWithType: " + std::string(boostTypeName(type)));
    return false;
  }
  // Clamped at 0, so a boost with an empty stock never stores a negative count.
  boost->currentCount = std::max(0, boost->currentCount - 1);
  controller_.saveState();
  // The first boost (index 0) gets no extra delay. With an offset of 0.5, index 2 would wait 1
  // second more.
  const float extraDelay = controller_.multiplieActivationTimingOffset * static_cast<float>(activationIndex);
  switch (type) {
    case BoostType::superWumble:
      activateSuperWumble(dropTarget, extraDelay);
      break;
    case BoostType::bounceVision:
      activateBounceVision(dropTarget, extraDelay);
      break;
    case BoostType::canOfWumbles:
      activateCanOfBalls(dropTarget, extraDelay);
      break;
    default:
      KDebug::LogError("[PowerupController] activateBoost() isn't set up to handle boost: " +
                       std::string(boostTypeName(type)));
      return false;
  }
  // Analytics may be absent, in which case the boost still works. The last argument is what
  // remains after this use.
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventPowerupUsed(boost->boostID, 1, boost->currentCount);
  NotificationServer::instance().postNotification("BoostWasActivated", type);
  return true;
}

bool BoostActivation::activateCanOfBalls(Transform* dropTarget, float extraDelay) {
  // This must run before the balls are scheduled: it moves the target to the drop height that they
  // later start from.
  dropTreasure(BlockTreasureType::ball_magic, dropTarget, extraDelay);
  const Ref<Transform> from(dropTarget);
  for (const float delay : kCanBallDelays) {
    // With an extraDelay of 0.5 the balls fall at 1.7, 2.0 and 2.3 seconds. These times leave out
    // baseBoostDropDelay, which applies to the treasure alone. The dropper is looked up when each
    // delay ends, and a ball is skipped if there is none by then.
    AnimationHelper::playAfterDelay(&controller_, extraDelay + delay, [from] {
      if (TreasureDropper* dropper = TreasureDropper::instance()) dropper->dropBallsFromCan(from.get());
    });
  }
  ++controller_.powerupsUsedThisLevel;
  return true;
}

bool BoostActivation::activateBounceVision(Transform* dropTarget, float extraDelay) {
  dropTreasure(BlockTreasureType::megaScope, dropTarget, extraDelay);
  ++controller_.powerupsUsedThisLevel;
  return true;
}

bool BoostActivation::activateSuperWumble(Transform* dropTarget, float extraDelay) {
  dropTreasure(BlockTreasureType::ball_gold, dropTarget, extraDelay);
  ++controller_.powerupsUsedThisLevel;
  return true;
}

void BoostActivation::dropTreasure(BlockTreasureType type, Transform* dropTarget, float extraDelay) {
  if (dropTarget != nullptr) {
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    Vector3 at = dropTarget->position();
    // Only the height changes, so the drop keeps the target's own x and z. Without a director the
    // target stays where it is.
    at.y = director ? director->defaultDropSourceYOffset : at.y;
    dropTarget->setPosition(at);
  }
  TreasureDropper* dropper = TreasureDropper::instance();
  if (dropper == nullptr) {
    KDebug::LogError("[PowerupController] No treasure dropper in the scene; the boost drops nothing");
    return;
  }
  dropper->dropTreasure(type, dropTarget, controller_.baseBoostDropDelay + extraDelay, true);
}

}  // namespace carom
