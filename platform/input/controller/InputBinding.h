#pragma once

namespace carom {

// One physical control an action listens to. Buttons and keys are on or off; an axis
// direction gives 0..1 (triggers use the positive direction); mouse motion gives pixels moved
// this frame in its direction.
struct InputBinding {
  enum class Kind { Button, AxisPositive, AxisNegative, Key, MouseLeft, MouseRight, MouseUp, MouseDown };

  Kind kind = Kind::Key;
  int code = 0;  // SDL_GameControllerButton, SDL_GameControllerAxis or SDL_Scancode

  // SDL's codes, taken as numbers so the game need not see SDL.
  static InputBinding button(int sdlButton) { return {Kind::Button, sdlButton}; }
  static InputBinding axis(int sdlAxis, bool positive) {
    return {positive ? Kind::AxisPositive : Kind::AxisNegative, sdlAxis};
  }
  static InputBinding key(int sdlScancode) { return {Kind::Key, sdlScancode}; }
  static InputBinding mouse(Kind direction) { return {direction, 0}; }
};

}  // namespace carom
