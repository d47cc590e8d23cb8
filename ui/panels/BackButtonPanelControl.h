#pragma once

#include "platform/core/Component.h"

namespace carom {

// A tap-to-dismiss control: the back key clicks the button on its object when it can be pressed.
class BackButtonPanelControl : public Component {
 public:
  // True when the button existed, was active, enabled and interactable, and was clicked.
  bool handleBackButton();
};

}  // namespace carom
