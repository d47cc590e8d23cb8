#pragma once

#include "ui/panels/PanelComponent.h"

namespace carom {

// The rate-me question (panel "RateOurGamePanel"): rate opens the store's review page, not now
// declines; the close button and the back key decline too. Either answer clears back to the main
// group.
class RateOurGamePanel : public PanelComponent {
 public:
  static void registerTemplate();

  void panelWillMoveIn() override;
  void panelDidMoveOut() override;
  void ConfirmRateButtonPressed();
  void DeclineRateButtonPressed();
};

}  // namespace carom
