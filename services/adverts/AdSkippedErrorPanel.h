#pragma once

#include "services/adverts/AdErrorPanel.h"

namespace carom {

// Panel "AdSkippedError": the rewarded video was closed before it paid out.
class AdSkippedErrorPanel : public AdErrorPanel {
 public:
  static constexpr const char* kPanelName = "AdSkippedError";

  AdSkippedErrorPanel() : AdErrorPanel("AdSkippedErrorPanel") {}

  // Opens the panel; the completion runs once it has closed.
  static void showAdSkippedError(Action completion);
};

}  // namespace carom
