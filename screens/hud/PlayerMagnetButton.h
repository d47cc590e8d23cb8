#pragma once

#include "platform/core/Component.h"

namespace carom {

// The recall button: posts "PullBackWumbleButtonWasPressed", then has the character's launcher
// pull every ball back.
class PlayerMagnetButton : public Component {
 public:
  void pullBackBalls();
};

}  // namespace carom
