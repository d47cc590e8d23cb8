#pragma once

#include "ui/panels/PanelComponent.h"

namespace carom {

// The rate-me question (panel "RateOurGamePanel"): rate opens the store's review page, no declines
// for this version (the close button and the back key decline too), not now leaves the question
// unanswered until a later prompt. Each clears back to the main group.
class RateOurGamePanel : public PanelComponent {
 public:
  static void registerTemplate();

  void panelWillMoveIn() override;
  void panelDidMoveOut() override;
  void ConfirmRateButtonPressed();
  void DeclineRateButtonPressed();
  void laterButtonWasPressed();
};

}  // namespace carom
