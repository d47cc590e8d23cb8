#pragma once

#include <utility>

#include "economy/store/StorePopup.h"

namespace carom {

// The popup that says a purchase did not go through (panel "PurchaseError").
class PurchaseErrorPanel : public StorePopup {
 public:
  static constexpr const char* kPanelName = "PurchaseError";
  static void showErrorPanel(Action completion) { open(kPanelName, std::move(completion)); }
};

}  // namespace carom
