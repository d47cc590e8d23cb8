#pragma once

#include "economy/store/StorePopup.h"

namespace carom {

// The popup that confirms restored purchases (panel "RestoreCompletePanel").
class RestoreCompletePanel : public StorePopup {
 public:
  static constexpr const char* kPanelName = "RestoreCompletePanel";
  static void showRestoreCompletePanel(Action completion);

 protected:
  void didTakeContext() override;
};

}  // namespace carom
