#pragma once

#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The base of every buy button: the price of its item and the purchase through the catalogue's
// flow. A button redraws each time it becomes active. Main thread only.
class ShopButton : public Component {
 public:
  static constexpr const char* kTransactionMessage = "ShopButtonDidCompleteTransaction";

  Ref<Text> cost;
  std::string itemID;

  // The store's price of the item into `cost`.
  virtual void resetDisplay();
  // Starts the purchase behind the please-wait panel; a success runs awardPurchasedItem, a failure
  // only the catalogue's error popup.
  virtual void buyButtonWasPressed();
  virtual void awardPurchasedItem();
  // Tells the panels above the button that it has done its work (the special offer panel and the
  // mini shop close on it); nobody need listen.
  void completeTransaction();

 protected:
  void onEnable() override { resetDisplay(); }
};

}  // namespace carom
