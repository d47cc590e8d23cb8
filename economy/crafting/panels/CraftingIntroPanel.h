#pragma once

#include "platform/canvas/Image.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// An introduction to ingredients (panel "CraftingIntroPanel") with the first ingredient's picture;
// its continue button hands the crafting button's lesson to the map screen.
class CraftingIntroPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CraftingIntroPanel";

  Ref<Image> ingredientIcon;

  void panelWillMoveIn() override;
  void continueButtonWasPressed();
};

}  // namespace carom
