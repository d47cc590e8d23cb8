#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace carom {

// One physical control an action listens to. Buttons and keys are on or off; an axis
// direction gives 0..1 (triggers use the positive direction); mouse motion gives pixels moved
// this frame in its direction.
struct InputBinding {
  enum class Kind { Button, AxisPositive, AxisNegative, Key, MouseLeft, MouseRight, MouseUp, MouseDown };

  Kind kind = Kind::Key;
  int code = 0;  // SDL_GameControllerButton, SDL_GameControllerAxis or SDL_Scancode

  static InputBinding button(SDL_GameControllerButton b) { return {Kind::Button, b}; }
  static InputBinding axis(SDL_GameControllerAxis a, bool positive) {
    return {positive ? Kind::AxisPositive : Kind::AxisNegative, a};
  }
  static InputBinding key(SDL_Scancode k) { return {Kind::Key, k}; }
  static InputBinding mouse(Kind direction) { return {direction, 0}; }
};

}  // namespace carom
