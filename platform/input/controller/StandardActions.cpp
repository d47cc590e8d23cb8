/*
 * Registers the named actions and the controls that feed them, turning SDL's typed codes into
 * plain InputBinding numbers. The four directions are added before the two-axis action that names
 * them.
 */
#include "platform/input/controller/StandardActions.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "platform/input/controller/ControllerInput.h"

namespace carom {

void StandardActions::addTo(ControllerInput& input) {
  using B = InputBinding;
  // These helpers take SDL's own enum types, so the compiler rejects a button code passed as an
  // axis or a key, which the int parameters of InputBinding would accept.
  const auto button = [](SDL_GameControllerButton b) { return B::button(b); };
  const auto key = [](SDL_Scancode k) { return B::key(k); };
  const auto stick = [](SDL_GameControllerAxis a, bool positive) { return B::axis(a, positive); };
  // SDL's axes grow to the right and downwards.
  input.addAction("Submit", {button(SDL_CONTROLLER_BUTTON_A), key(SDL_SCANCODE_SPACE), key(SDL_SCANCODE_RETURN)});
  input.addAction("Cancel", {button(SDL_CONTROLLER_BUTTON_B)});
  input.addAction("Menu", {button(SDL_CONTROLLER_BUTTON_START), button(SDL_CONTROLLER_BUTTON_BACK)});
  // The largest reading wins: a stick at 0.3 gives the value 0.3 without a press, while a D-pad
  // button or key gives 1 and presses at once.
  input.addAction("Navigate Left", {stick(SDL_CONTROLLER_AXIS_LEFTX, false), stick(SDL_CONTROLLER_AXIS_RIGHTX, false),
                                    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), key(SDL_SCANCODE_LEFT)});
  input.addAction("Navigate Right", {stick(SDL_CONTROLLER_AXIS_LEFTX, true), stick(SDL_CONTROLLER_AXIS_RIGHTX, true),
                                     button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), key(SDL_SCANCODE_RIGHT)});
  input.addAction("Navigate Up", {stick(SDL_CONTROLLER_AXIS_LEFTY, false), key(SDL_SCANCODE_UP)});
  input.addAction("Navigate Down", {stick(SDL_CONTROLLER_AXIS_LEFTY, true), key(SDL_SCANCODE_DOWN)});
  input.addTwoAxis("Navigate", "Navigate Left", "Navigate Right", "Navigate Down", "Navigate Up");
  input.addAction("SlowAiming", {stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, true), key(SDL_SCANCODE_LSHIFT),
                                 stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true), key(SDL_SCANCODE_RSHIFT)});
  // Reading a control does not use it up, so Space or the A button sets both this action and
  // "Submit" in the same frame. The code that asks decides which one matters.
  input.addAction("Fire", {button(SDL_CONTROLLER_BUTTON_A), key(SDL_SCANCODE_SPACE), key(SDL_SCANCODE_A)});
  input.addAction("Use Freeze", {button(SDL_CONTROLLER_BUTTON_X), key(SDL_SCANCODE_X)});
  input.addAction("Use Can Of Balls", {button(SDL_CONTROLLER_BUTTON_Y), key(SDL_SCANCODE_Y)});
  input.addAction("Use Bomb", {button(SDL_CONTROLLER_BUTTON_B), key(SDL_SCANCODE_B)});
  input.addAction("Open Specials", {button(SDL_CONTROLLER_BUTTON_START)});
  // These values are pixels, not 0..1: moving one pixel already passes the press point of 0.5.
  // Opposite directions cannot both be positive in one frame.
  input.addAction("Mouse Left", {B::mouse(B::Kind::MouseLeft)});
  input.addAction("Mouse Right", {B::mouse(B::Kind::MouseRight)});
  input.addAction("Mouse Up", {B::mouse(B::Kind::MouseUp)});
  input.addAction("Mouse Down", {B::mouse(B::Kind::MouseDown)});
}

}  // namespace carom
