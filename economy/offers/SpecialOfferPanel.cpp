/*
 * Fills one shop button from the offer controller whenever the panel moves in, and again when an
 * item is forced. Both ways go through fill(), which takes the item and the timer from
 * SpecialOfferController, so the panel keeps no offer of its own.
 */
#include "economy/offers/SpecialOfferPanel.h"

#include "economy/offers/OfferMapScreen.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/store/ShopBundleButton.h"
#include "economy/store/ShopButton.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void SpecialOfferPanel::showOffer(bool isPlayerDriven) { MenuController::showUI(kPanelName, isPlayerDriven); }

void SpecialOfferPanel::awake() {
  addMessageHandler(ShopButton::kTransactionMessage, &SpecialOfferPanel::transactionDidComplete);
}

void SpecialOfferPanel::setPanelContext(const std::any& context) {
  // A context that isn't a bool leaves the flag as it was, false at first, and the background is
  // still set from it.
  if (const bool* playerDriven = contextAs<bool>(context)) isPlayerDriven_ = *playerDriven;
  if (Button* background = backgroundButton.get()) background->interactable = isPlayerDriven_;
}

void SpecialOfferPanel::panelWillMoveIn() {
  OfferMapScreen::current().hideMapTabs();
  SpecialOfferController::specialOfferWasViewed();
  fill(std::nullopt);
}

void SpecialOfferPanel::forceItemChange(const std::string& itemID) { fill(itemID); }

void SpecialOfferPanel::fill(std::optional<std::string> forcedItemID) {
  ShopBundleButton* button = shopButtonTemplate.get();
  SpecialOfferController* offers = SpecialOfferController::instance();
  if (button == nullptr) return;
  // An empty optional leaves the choice to the controller. Without a controller the item becomes
  // null, so an earlier one doesn't stay bound.
  button->theItem = offers ? offers->itemToShow(std::move(forcedItemID)) : nullptr;
  button->miniShop = true;
  button->timer = SpecialOfferController::specialOfferTimer();
  button->resetDisplay();
}

void SpecialOfferPanel::transactionDidComplete() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

}  // namespace carom
