/*
 * Shows an item's price text and sends its purchase to the catalogue, whose success callback leads
 * to awardPurchasedItem. With an empty itemID, both are skipped.
 */
#include "economy/store/ShopButton.h"

#include "economy/catalogue/EconomyController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void ShopButton::resetDisplay() {
  if (itemID.empty()) return;
  if (Text* label = cost.get()) label->text = EconomyController::priceStringForItem(itemID);
}

void ShopButton::buyButtonWasPressed() {
  if (itemID.empty()) return;
  // The callback may run long after the press, so it holds a Ref and checks it before awarding.
  const Ref<ShopButton> self(this);
  EconomyController::startPurchaseWithWaitUI(
      itemID,
      [self](const std::string&) {
        if (ShopButton* button = self.get()) button->awardPurchasedItem();
      },
      nullptr);
}

void ShopButton::awardPurchasedItem() {
  KDebug::LogError("[ShopButton] implemented a shop button without overriding what happens when a purchase happens!");
}

void ShopButton::completeTransaction() {
  gameObject()->sendMessageUpwards(kTransactionMessage, SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
