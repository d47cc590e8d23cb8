#pragma once

#include <string>
#include <vector>

#include "platform/input/controller/InputBinding.h"
#include "platform/input/controller/RawInputState.h"

namespace carom {

// A named action fed by any of its bindings. Read it after the frame's update: value, held,
// pressed or released this frame, and repeated (pressed, then again after kRepeatDelay every
// kRepeatInterval while held), as menus want for keys and sticks.
class InputAction {
 public:
  static constexpr float kPressPoint = 0.5f;  // an analog value counts as held from here
  static constexpr float kRepeatDelay = 0.5f;
  static constexpr float kRepeatInterval = 0.1f;

  InputAction(std::string name, std::vector<InputBinding> bindings);

  const std::string& name() const { return name_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }
  void addBinding(InputBinding binding) { bindings_.push_back(binding); }

  float value() const { return value_; }
  bool isPressed() const { return held_; }
  bool wasPressedThisFrame() const { return pressed_; }
  bool wasReleasedThisFrame() const { return released_; }
  bool wasRepeatedThisFrame() const { return repeated_; }

  // Reads the bindings for this frame; returns the device that actuated the action now (a
  // press, or a value rising from zero), or -1.
  int update(const RawInputState& input, float realSeconds);

 private:
  std::string name_;
  std::vector<InputBinding> bindings_;
  float value_ = 0.0f;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool repeated_ = false;
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
};

// A two-axis action made of four: x is right minus left, y is up minus down. It counts as
// pressed, held, released or repeated when any of its four does.
class TwoAxisAction {
 public:
  TwoAxisAction(std::string name, const InputAction& left, const InputAction& right, const InputAction& down,
                const InputAction& up)
      : name_(std::move(name)), left_(left), right_(right), down_(down), up_(up) {}

  const std::string& name() const { return name_; }
  float x() const { return right_.value() - left_.value(); }
  float y() const { return up_.value() - down_.value(); }
  bool isPressed() const { return any(&InputAction::isPressed); }
  bool wasPressedThisFrame() const { return any(&InputAction::wasPressedThisFrame); }
  bool wasReleasedThisFrame() const { return any(&InputAction::wasReleasedThisFrame); }
  bool wasRepeatedThisFrame() const { return any(&InputAction::wasRepeatedThisFrame); }

 private:
  bool any(bool (InputAction::*state)() const) const {
    return (left_.*state)() || (right_.*state)() || (down_.*state)() || (up_.*state)();
  }

  std::string name_;
  const InputAction& left_;
  const InputAction& right_;
  const InputAction& down_;
  const InputAction& up_;
};

}  // namespace carom
