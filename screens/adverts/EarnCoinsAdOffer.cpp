/*
 * Decides whether the rewarded-video button appears, plays the video when it is pressed and hands
 * out the reward. tryShowOffer switches the component's own game object on or off, and the payout
 * callback leads to videoPaidOut, which opens the chest, resets the cooldown and hides the offer
 * again.
 */
#include "screens/adverts/EarnCoinsAdOffer.h"

#include <string>

#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/GameCalendar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/adverts/Adverts.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool EarnCoinsAdOffer::tryShowOffer() {
  const bool allowed = Adverts::current().shouldShowEarnCoinsAdOffer();
  gameObject()->setActive(allowed);
  return allowed;
}

void EarnCoinsAdOffer::earnButtonWasPressed() {
  // The video ends later, so the callback holds a Ref and skips the payout if the offer is gone by
  // then.
  const Ref<EarnCoinsAdOffer> self(this);
  Adverts::current().showVideoAdWithWait(kPlacement, nullptr, [self](int) {
    if (EarnCoinsAdOffer* offer = self.get()) offer->videoPaidOut();
  });
}

void EarnCoinsAdOffer::videoPaidOut() {
  const std::string reward = EnvironmentController::instance().stringForKey(kRewardKey);
  if (reward.empty()) {
    KDebug::LogError(std::string("[EarnCoinsAdOffer] \"") + kRewardKey + "\" names no reward");
  } else {
    ChestReveal::current().showChestOpen({reward}, kPlacement, BoxType::standard, nullptr);
  }
  GameCalendar::resetEarnCoinsAdCooldown();
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventPostAdAction(true, kPlacement);
  gameObject()->setActive(false);
}

}  // namespace carom
