#include "economy/store/ShopBundleButton.h"

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

void ShopBundleButton::resetDisplay() {
  if (Text* name = nameLabel.get()) name->text = theItem ? LocalizedTextLookup::stringForKey(theItem->localizationID) : "";
  if (Text* price = priceLabel.get()) price->text = theItem ? theItem->editorPrice : "";
}

void ShopBundleButton::buyButtonWasPressed() {
  if (theItem == nullptr) return;
  const std::string itemID = theItem->itemID;
  const std::string grantSource = source;
  EconomyController::startPurchaseWithWaitUI(
      itemID,
      [grantSource](const std::string& bought) {
        EconomyController* catalogue = EconomyController::instance();
        if (const EconomyItem* item = catalogue ? catalogue->economyItemWithID(bought) : nullptr) {
          item->awardItems(grantSource, nullptr);
        }
      },
      nullptr);
}

}  // namespace carom
