#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;

// A panel's button that starts soak play. It exists only where configuration key
// "showAutoplayerButton" is on: otherwise the button and this component go as the panel moves in.
class StartAutotestButton : public PanelComponent {
 public:
  Ref<GameObject> autoplayerButton;

  void panelWillMoveIn() override;
  void buttonWasPressed();
};

}  // namespace carom
