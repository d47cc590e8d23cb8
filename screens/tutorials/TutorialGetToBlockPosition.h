#pragma once

#include "ui/panels/PanelComponent.h"

namespace carom {

// Puts its panel's element on a playfield cell: far off screen while the panel moves in, on the
// cell once it is in.
class TutorialGetToBlockPosition : public PanelComponent {
 public:
  int xposition = 0;
  int row = 6;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
};

}  // namespace carom
