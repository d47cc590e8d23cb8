/*
 * Runs the main shop screen from opening to closing. Moving in fills the list and switches the
 * music; once the panel has arrived, it either shows the coin strip and scrolls up at once or
 * waits for purchasing to become possible first. While enabled, the panel also rebuilds its list
 * when item data changes. Moving out stops the wait, slides the strip back and restores the
 * earlier music.
 */
#include "economy/shop/ShopPanel.h"

#include "economy/catalogue/EconomyController.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/shop/ShopItemGroups.h"
#include "economy/store/ShopBundleButton.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/audio/SoundController.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The current offer for a shop list, counted as viewed.
const EconomyItem* viewedOffer() {
  SpecialOfferController* offers = SpecialOfferController::instance();
  if (offers == nullptr) return nullptr;
  const EconomyItem* offer = offers->itemToShow();
  // The view is counted after the offer is fetched, and also when there is none to show.
  SpecialOfferController::specialOfferWasViewed();
  return offer;
}

}  // namespace

void ShopPanel::onEnable() {
  itemMetaUpdated_ = NotificationServer::instance().subscribe(
      gameObject(), EconomyController::kItemMetaNotification, NotificationServer::SimpleAction([this] {
        if (EconomyController::canShowStore()) updateShopItems();
      }));
}

void ShopPanel::onDisable() { itemMetaUpdated_.reset(); }

void ShopPanel::updateShopItems() {
  pools_.create(promotedShopBundle.get(), normalShopBundle.get(), coinsOnlyBundle.get());
  // Resetting before the economy check means that without a controller no refill follows.
  pools_.reset();
  const EconomyController* economy = EconomyController::instance();
  if (economy == nullptr) return;
  pools_.fill(ShopItemGroups::mainShop(economy->catalogueItems(), SpecialOfferController::areSpecialOffersEnabled(),
                                       viewedOffer),
              false);
}

void ShopPanel::panelWillMoveIn() {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) analytics->logEventStoreOpened();
  if (SimpleAnimator* strip = coinPanelMover.get()) {
    strip->moveToFront();
    // The strip stays inactive until showList, so it does not appear while the panel is still
    // moving or waiting.
    strip->gameObject()->setActive(false);
  }
  const bool available = EconomyController::canShowStore();
  if (available) {
    updateShopItems();
  } else {
    setActive(promotedShopBundle, false);
    setActive(normalShopBundle, false);
    setActive(coinsOnlyBundle, false);
  }
  setActive(shopUnavailableDisplay, !available);
  if (SoundController* sound = SoundController::instance()) {
    // The key is read before the crossfade; afterwards it would name the shop's own music.
    previousMusicKey = sound->getCurrentMusicEventKey();
    sound->crossfadeToMusic(kMusic, 0.0f);
  }
  hasMovedInEver = true;
}

void ShopPanel::panelDidMoveIn() {
  if (EconomyController::canShowStore() && !EconomyController::canMakePurchase()) {
    stopRoutine(waiting_);
    waiting_ = startRoutine(waitForBiller());
    return;
  }
  showList();
}

Routine ShopPanel::waitForBiller() {
  KDebug::Log("WAITING FOR BILLER TO BE READY!");
  PleaseWaitPanel::show();
  co_await nextFrame();
  // Each check is a second of real time, and the loop ends early once purchases work: ready during
  // the third wait means about three seconds. After ten waits the list is shown anyway.
  for (int check = 0; check < kBillerChecks && !EconomyController::canMakePurchase(); ++check)
    co_await waitForSecondsRealtime(1.0f);
  PleaseWaitPanel::hide();
  showList();
}

void ShopPanel::showList() {
  if (SimpleAnimator* strip = coinPanelMover.get()) {
    strip->gameObject()->setActive(true);
    strip->goForward(nullptr);
  }
  startRoutine(scrollToTop());
}

Routine ShopPanel::scrollToTop() {
  // The list's height is known once the layout has run over the new entries.
  co_await nextFrame();
  if (ScrollRect* scroll = scrollRect.get()) {
    // Leftover scrolling is stopped first, so it cannot carry the list away from the top again.
    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1.0f);
  }
}

void ShopPanel::panelWillMoveOut() {
  stopRoutine(waiting_);
  if (SimpleAnimator* strip = coinPanelMover.get()) strip->goReverse(nullptr);
  // Without an earlier move-in there is no saved music to go back to.
  if (hasMovedInEver) {
    if (SoundController* sound = SoundController::instance()) sound->crossfadeToMusic(previousMusicKey, 0.0f);
  }
  previousMusicKey.clear();
}

bool ShopPanel::deactivateTopShopButton(TypedObjectPool<ShopBundleButton>* pool) {
  if (pool == nullptr) return deactivateTopShopButton(pools_.promoted()) || deactivateTopShopButton(pools_.normal());
  for (std::size_t i = 0; i < pool->Count(); ++i) {
    ShopBundleButton* button = (*pool)[i];
    // Hidden buttons are passed over, so each further call hides the next one down.
    if (button != nullptr && button->gameObject()->activeSelf()) {
      button->gameObject()->setActive(false);
      return true;
    }
  }
  return false;
}

void ShopPanel::changeUnavailableText() {
  GameObject* display = shopUnavailableDisplay.get();
  // The search includes inactive objects, since the display is built inactive and may still be
  // hidden.
  LocalizedUIText* text = display ? display->getComponentInChildren<LocalizedUIText>(true) : nullptr;
  if (text == nullptr) return;
  text->key = "wumble_demo_feature_disabled";
  text->updateText();
}

}  // namespace carom
