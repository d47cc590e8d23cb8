#pragma once

#include "services/adverts/AdErrorPanel.h"

namespace carom {

// Panel "AdUnavailableError": no rewarded video arrived in the time waited for one.
class AdUnavailableErrorPanel : public AdErrorPanel {
 public:
  static constexpr const char* kPanelName = "AdUnavailableError";

  AdUnavailableErrorPanel() : AdErrorPanel("AdUnavailableErrorPanel") {}

  // Opens the panel; the completion runs once it has closed.
  static void showAdUnavailableError(Action completion);
};

}  // namespace carom
