#pragma once

#include "platform/core/Component.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// Sets the shared buttons, bars and cameras for its panel whenever the panel moves in or is shown
// again, so a button another panel turned on in between is set back.
class PanelUIButtonTwiddler : public PanelComponent {
 public:
  bool showClose = false;
  bool showPause = false;
  bool showScore = false;
  bool showBottomGameButtons = false;
  bool showBottomNavButtons = false;
  bool showTopNavButtons = false;
  bool showTopBarBackdrop = true;
  bool showBottomBarBackdrop = true;
  bool showBottomBarMapBackdrop = false;
  bool showGameCamera = false;
  bool showMapCamera = false;

 protected:
  void panelWillMoveIn() override { apply(); }
  void panelWillReShow() override { apply(); }

 private:
  void apply();
};

}  // namespace carom
