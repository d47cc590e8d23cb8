/*
 * On opening, chooses between a free first refill and a refill for coins; the lock
 * lifeRefillFirstTime decides both the layout and what the buy button does. The paid layout shows
 * the starter pack or, failing that, possibly a refill advert. A purchase short of coins leaves a
 * retry in returnFromShopAction, which runs when the panel shows again and is dropped when it
 * moves in or out.
 */
#include "economy/hearts/RefillPanel.h"

#include <string>
#include <utility>

#include "economy/catalogue/EconomyController.h"
#include "economy/hearts/LifeController.h"
#include "economy/hearts/RefillAwardPanel.h"
#include "economy/hearts/RefillPrice.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "services/adverts/Adverts.h"
#include "services/prompts/PostLevelPrompts.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/panels/MenuController.h"

namespace carom {
bool RefillPanel::firstRefillIsFree() {
  return EnvironmentController::instance().boolForKey("first heart refill is free", false);
}

void RefillPanel::panelWillMoveIn() {
  returnFromShopAction = nullptr;
  // Read once per opening, so the label, the button state and tryBuyLivesRefill all work with the
  // same amount.
  price = RefillPrice::coins();
  if (Text* label = priceText.get()) label->text = std::to_string(price);
  // Without the free first refill the free group is never offered.
  if (!firstRefillIsFree()) GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
  if (GameStateController::itemIsUnlocked(GameStateLocks::lifeRefillFirstTime)) {
    setActive(refillNow, true);
    setActive(refillFirstTime, false);
    // Pack and advert exclude each other: once the pack is shown, the advert service is not even
    // asked.
    const bool advertShown = !tryShowStarterPack() && Adverts::current().shouldShowRefillLifeAdOffer();
    setActive(adRefillParent, advertShown);
    if (Button* button = refillButton.get()) button->interactable = RefillPrice::canPressBuy(price);
    if (advertShown) {
      if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
        analytics->logEventAdOffered(true, Adverts::kRefillLife);
    }
  } else {
    setActive(refillNow, false);
    if (ShopBundleButton* pack = starterPack.get()) pack->gameObject()->setActive(false);
    setActive(adRefillParent, false);
    setActive(refillFirstTime, true);
  }
  if (LifeDisplayBar* bar = lifeBar.get()) bar->updateLivesDisplay(0);
}

bool RefillPanel::tryShowStarterPack() {
  ShopBundleButton* pack = starterPack.get();
  if (pack == nullptr) return false;
  const EconomyItem* item = EconomyController::getActiveStarterPack();
  // While its lock is closed the pack is shown without a random draw. Showing it opens the lock,
  // so later openings need a draw below 0.5.
  const bool shown = item != nullptr && EconomyController::areIAPsEnabled() &&
                     (GameStateController::itemIsLocked(GameStateLocks::lifeRefillFirstStarterPack) ||
                      KuldraRandom::value() < 0.5f);
  if (shown) {
    pack->theItem = item;
    pack->resetDisplay();
    GameStateController::unlockItem(GameStateLocks::lifeRefillFirstStarterPack);
  }
  pack->gameObject()->setActive(shown);
  return shown;
}

void RefillPanel::buyButtonWasPressed() {
  if (GameStateController::itemIsLocked(GameStateLocks::lifeRefillFirstTime)) {
    // This panel closes before the award panel opens; popping afterwards would act on the
    // celebration instead.
    MenuController::popUI();
    // The completion captures nothing of this panel, so it can run after the panel has gone.
    RefillAwardPanel::refillLives([] {
      if (EnvironmentController::instance().boolForKey("show notification prompt after refill", false))
        PostLevelPrompts::current().tryShowPermissionPanel(nullptr);
    });
    GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
    return;
  }
  if (tryBuyLivesRefill()) return;
  // Retried once, when the mini shop closes; without a shop nothing waits.
  if (RefillPrice::openMiniShop()) returnFromShopAction = [this] { tryBuyLivesRefill(); };
}

// Short of coins, it answers false and leaves the panel open. On success it drops a waiting retry,
// so one press cannot be charged twice.
bool RefillPanel::tryBuyLivesRefill() {
  if (!RefillPrice::spend(price)) return false;
  returnFromShopAction = nullptr;
  MenuController::popUI();
  RefillAwardPanel::refillLives(nullptr);
  GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
  return true;
}

void RefillPanel::panelWillReShow() {
  // Run and forgotten: a refill still short of coins must not go through after some later panel.
  if (returnFromShopAction) {
    // Moved into a local because tryBuyLivesRefill clears returnFromShopAction, which would
    // otherwise destroy the function while it is running.
    const std::function<void()> retry = std::move(returnFromShopAction);
    returnFromShopAction = nullptr;
    retry();
  }
}

void RefillPanel::panelWillMoveOut() { returnFromShopAction = nullptr; }

void RefillPanel::adLifeButtonWasPressed() {
  // The callback holds no pointer to the panel and reaches everything through the controllers, so
  // it does not depend on the panel outliving the video.
  Adverts::current().showVideoAdWithWait(Adverts::kRefillLife, nullptr, [](int) {
    LifeController::addLife();
    // A heart from an advert is kept even if the game stops before the next save.
    if (LifeController* hearts = LifeController::instance()) hearts->saveState();
    MenuController::popUI();
    Adverts::current().markRefillLifeAdSeen();
    TimeController::resetRefillLifeAdCooldown();
    if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
      analytics->logEventPostAdAction(true, Adverts::kRefillLife);
  });
}

}  // namespace carom
