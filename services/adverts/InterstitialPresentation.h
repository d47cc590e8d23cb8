#pragma once

#include <string>

#include "services/adverts/Adverts.h"

namespace carom {

// The context of the upsell panel that frames an interstitial: the placement and the completion the
// panel answers once it has moved out.
struct InterstitialPresentation {
  static constexpr const char* kPanelName = "InterstitialPresentationPanel";

  std::string placementID;
  Adverts::Completion panelComplete;
};

}  // namespace carom
