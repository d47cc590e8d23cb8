#pragma once

namespace carom {

class ControllerInput;

// The game's actions with their default bindings: "Submit", "Cancel", "Menu", the four
// "Navigate ..." directions and the two-axis "Navigate" made of them, "SlowAiming", "Fire",
// "Use Freeze", "Use Can Of Balls", "Use Bomb", "Open Specials" and the four "Mouse ..."
// motions. Within an action the controller comes before the keys, except "SlowAiming"
// (left trigger, Left Shift, right trigger, Right Shift).
struct StandardActions {
  static void addTo(ControllerInput& input);
};

}  // namespace carom
