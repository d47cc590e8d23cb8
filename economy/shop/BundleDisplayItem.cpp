#include "economy/shop/BundleDisplayItem.h"

#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void BundleDisplayItem::updateDisplay(const std::string& iconArt, const std::string& amount) {
  if (Image* icon = iconDisplay.get()) {
    icon->sprite = PanelStyle::vectorSprite(iconArt);
    icon->preserveAspect = true;
  }
  if (Text* label = amountDisplay.get()) {
    label->text = amount;
    label->gameObject()->setActive(!amount.empty());
  }
}

void BundleDisplayItem::updateFontSize(int size) {
  if (Text* label = amountDisplay.get()) {
    label->resizeTextMaxSize = size;
    label->fontSize = size;
  }
}

}  // namespace carom
