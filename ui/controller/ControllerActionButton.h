#pragma once

#include "platform/canvas/Button.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Presses a scene button when its controller action fires, as a tap on it would.
class ControllerActionButton : public Component {
 public:
  enum class ControllerAction { AnyButton = 0, Fire, Magnet, UseFreeze, UseCanOfBalls, UseBomb, OpenSpecials, Back };

  ControllerAction ActionToPressButtonOn = ControllerAction::AnyButton;
  Ref<Button> ButtonToActivate;

 protected:
  void update() override;

 private:
  bool actionFired() const;
};

}  // namespace carom
