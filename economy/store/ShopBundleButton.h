#pragma once

#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class EconomyItem;

// The buy button of one catalogue item: its name and price, and a press that buys it through the
// catalogue's purchase flow and grants its contents. Used by the starter-pack banners of the
// refill panel and the failure screen.
class ShopBundleButton : public Component {
 public:
  // The item shown; none draws an empty button.
  const EconomyItem* theItem = nullptr;
  Ref<Text> nameLabel;
  Ref<Text> priceLabel;
  std::string source = "shop";

  void resetDisplay();
  void buyButtonWasPressed();
};

}  // namespace carom
