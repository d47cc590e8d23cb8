#pragma once

#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class EconomyItem;

// The buy button of one catalogue item: its name and price, and a press that asks the player to
// confirm the purchase at that price before it goes through the catalogue's purchase flow and
// grants its contents. Used by the starter-pack banners of the refill panel and the failure screen.
class ShopBundleButton : public Component {
 public:
  // The item shown; none draws an empty button.
  const EconomyItem* theItem = nullptr;
  Ref<Text> nameLabel;
  Ref<Text> priceLabel;
  std::string source = "shop";

  // Puts the bundle on a button without a caption of its own: the name above, the price below.
  static ShopBundleButton* addTo(Button& button, const std::string& source);

  void resetDisplay();
  // Asks "Buy <1> for <2>?"; yes starts the purchase.
  void buyButtonWasPressed();
  void purchaseWasConfirmed();
};

}  // namespace carom
