#pragma once

#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The coin refill of hearts on the level-failed screen, offered once the first refill has been
// used or offered and the player is out of hearts.
class RefillHeartsFailOffer : public Component {
 public:
  Ref<Text> offerDescription;
  Ref<Text> bannerLabel;
  Ref<Text> costLabel;
  Ref<Button> buyButton;
  int coinCost = 0;

  // Shows the offer and answers true, or hides it and answers false.
  bool tryShowOffer();
  void showOffer();
  // Hides the offer; always false.
  bool hide();
  // Spends the cost and refills, or, short of coins, opens the mini shop (no retry).
  void buyButtonWasPressed();
};

}  // namespace carom
