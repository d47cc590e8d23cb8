#pragma once

#include <string>

namespace carom {

enum class InputDeviceKind { Keyboard, Mouse, Controller };

// The controller family, from SDL's controller type; decides the button pictures shown.
enum class ControllerStyle {
  None,
  Unknown,
  Xbox360,
  XboxOne,
  PlayStation3,
  PlayStation4,
  PlayStation5,
  SwitchPro,
  Virtual
};

// An attached input device. The keyboard and the mouse are always there.
struct InputDevice {
  int id = 0;
  std::string name;
  InputDeviceKind kind = InputDeviceKind::Controller;
  ControllerStyle style = ControllerStyle::None;
};

}  // namespace carom
