/*
 * Folds the readings of an action's bindings into one value and derives held, pressed, released
 * and repeated from it and the state of the previous update. Each update replaces the edges, so
 * they last only until the next call.
 */
#include "platform/input/controller/InputAction.h"

#include <algorithm>

namespace carom {

InputAction::InputAction(std::string name, std::vector<InputBinding> bindings)
    : name_(std::move(name)), bindings_(std::move(bindings)) {}

int InputAction::update(const RawInputState& input, float realSeconds) {
  float value = 0.0f;
  bool wentDown = false;
  bool wentUp = false;
  int device = -1;
  for (const InputBinding& binding : bindings_) {
    const RawInputState::Reading reading = input.read(binding);
    if (reading.value > value || (reading.wentDown && device < 0)) device = reading.device;
    value = std::max(value, reading.value);
    wentDown |= reading.wentDown;
    wentUp |= reading.wentUp;
  }
  const bool wasHeld = held_;
  const float previous = value_;
  value_ = value;
  held_ = value >= kPressPoint;
  // A press and release inside one frame still counts as a press and a release.
  const bool tapped = wentDown && wentUp && !held_;
  pressed_ = !wasHeld && (held_ || tapped);
  released_ = (wasHeld && !held_) || tapped;

  repeated_ = pressed_;
  if (pressed_ && held_) {
    heldFor_ = 0.0f;
    nextRepeat_ = kRepeatDelay;
  } else if (held_) {
    heldFor_ += std::max(realSeconds, 0.0f);
    if (heldFor_ >= nextRepeat_) {
      repeated_ = true;
      // Steps on from the last threshold: 0.5, 0.6, 0.7. One update gives at most one repeat, so a
      // jump to 0.75 repeats now and on each of the next two updates while held.
      nextRepeat_ += kRepeatInterval;
    }
  }
  const bool actuated = pressed_ || (previous == 0.0f && value > 0.0f);
  return actuated ? device : -1;
}

}  // namespace carom
