#include "economy/store/ShopBundleButton.h"

#include <optional>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

ShopBundleButton* ShopBundleButton::addTo(Button& button, const std::string& source) {
  auto* pack = button.gameObject()->addComponent<ShopBundleButton>();
  pack->source = source;
  Text* name = button.gameObject()->getComponentInChildren<Text>(true);
  if (name != nullptr) {
    RectTransform* at = name->gameObject()->getComponent<RectTransform>();
    // Name and price share the button's face, which sits above its drop shadow.
    at->sizeDelta = {at->sizeDelta.x, 56};
    at->setAnchoredPosition({0, 30});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 24;
    name->resizeTextMaxSize = PanelStyle::kButtonLabelSize - 12;
  }
  pack->nameLabel = Ref<Text>(name);
  Text* price = PanelStyle::label("Price", button.transform(), {280, 44}, {0, -22}, PanelStyle::kButtonLabelSize - 16,
                                  PanelStyle::kWhite);
  price->fontStyle = kFontBold;
  price->resizeTextForBestFit = true;
  price->resizeTextMinSize = 20;
  price->resizeTextMaxSize = PanelStyle::kButtonLabelSize - 16;
  pack->priceLabel = Ref<Text>(price);
  return pack;
}

void ShopBundleButton::resetDisplay() {
  if (Text* name = nameLabel.get())
    name->text = theItem ? LocalizedTextLookup::stringForKey(theItem->localizationID) : "";
  if (Text* price = priceLabel.get()) price->text = theItem ? theItem->editorPrice : "";
}

void ShopBundleButton::buyButtonWasPressed() {
  if (theItem == nullptr) return;
  const Ref<ShopBundleButton> self(this);
  AreYouSurePopup::showAreYouSure(
      "store_confirm_purchase", LocalizedTextLookup::stringForKey(theItem->localizationID), theItem->editorPrice,
      std::nullopt,
      [self] {
        if (ShopBundleButton* button = self.get()) button->purchaseWasConfirmed();
      },
      nullptr);
}

void ShopBundleButton::purchaseWasConfirmed() {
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
