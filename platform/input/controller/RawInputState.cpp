/*
 * Collects device events into levels and edges, and answers what one binding reads from them. The
 * setters and addMouseMotion gather input between frames, read looks at it without changing it,
 * and endFrame clears the edges and motion. Actions must therefore read before endFrame runs, or
 * taps and mouse movement are lost.
 */
#include "platform/input/controller/RawInputState.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>

namespace carom {

// The header repeats SDL's counts as plain numbers; a differing SDL stops the build here instead
// of leaving arrays of the wrong size.
static_assert(RawInputState::kButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(RawInputState::kAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(RawInputState::kScancodeCount == SDL_NUM_SCANCODES);

// Only a change of level makes an edge, so a repeated down report for a held key adds none. Edges
// pile up until endFrame: down then up leaves both set.
void RawInputState::Control::set(bool nowDown) {
  if (nowDown && !down) wentDown = true;
  if (!nowDown && down) wentUp = true;
  down = nowDown;
}

void RawInputState::setButton(int device, int button, bool down) {
  if (button < 0 || button >= kButtonCount) return;
  // Indexing the map creates the controller at rest on its first event, also after forgetDevice.
  controllers_[device].buttons[button].set(down);
}

void RawInputState::setAxis(int device, int axis, float value) {
  if (axis < 0 || axis >= kAxisCount) return;
  controllers_[device].axes[axis] = std::clamp(value, -1.0f, 1.0f);
}

void RawInputState::setKey(int key, bool down) {
  if (key < 0 || key >= kScancodeCount) return;
  keys_[key].set(down);
}

void RawInputState::addMouseMotion(float dx, float dy) {
  mouseX_ += dx;
  mouseY_ += dy;
}

void RawInputState::forgetDevice(int device) { controllers_.erase(device); }

bool RawInputState::anyButtonWentDown(int device) const {
  const auto found = controllers_.find(device);
  if (found == controllers_.end()) return false;
  return std::any_of(found->second.buttons.begin(), found->second.buttons.end(),
                     [](const Control& button) { return button.wentDown; });
}

RawInputState::Reading RawInputState::read(const InputBinding& binding) const {
  Reading reading;
  // Only a value above the best so far counts, so zero and negative readings leave the device
  // unset, and on a tie the lowest id wins because the map is ordered.
  auto take = [&](float value, int device) {
    if (value > reading.value) {
      reading.value = value;
      reading.device = device;
    }
  };
  switch (binding.kind) {
    case InputBinding::Kind::Button:
      if (binding.code < 0 || binding.code >= kButtonCount) break;
      for (const auto& [device, controller] : controllers_) {
        const Control& button = controller.buttons[binding.code];
        take(button.down ? 1.0f : 0.0f, device);
        // A button tapped and already released has the value 0, so its device must come from the
        // edge.
        if (button.wentDown && reading.device < 0) reading.device = device;
        reading.wentDown |= button.wentDown;
        reading.wentUp |= button.wentUp;
      }
      break;
    case InputBinding::Kind::AxisPositive:
    case InputBinding::Kind::AxisNegative: {
      if (binding.code < 0 || binding.code >= kAxisCount) break;
      const float sign = binding.kind == InputBinding::Kind::AxisPositive ? 1.0f : -1.0f;
      // An axis at -0.8 reads 0.8 for the negative direction and -0.8 for the positive one, which
      // take drops. Axes give no edges; InputAction finds those from the value.
      for (const auto& [device, controller] : controllers_) take(sign * controller.axes[binding.code], device);
      break;
    }
    case InputBinding::Kind::Key: {
      if (binding.code < 0 || binding.code >= kScancodeCount) break;
      const Control& key = keys_[binding.code];
      take(key.down ? 1.0f : 0.0f, kKeyboardDevice);
      if (key.wentDown) reading.device = kKeyboardDevice;
      reading.wentDown = key.wentDown;
      reading.wentUp = key.wentUp;
      break;
    }
    case InputBinding::Kind::MouseLeft:
      take(-mouseX_, kMouseDevice);
      break;
    case InputBinding::Kind::MouseRight:
      take(mouseX_, kMouseDevice);
      break;
    case InputBinding::Kind::MouseUp:
      take(mouseY_, kMouseDevice);
      break;
    case InputBinding::Kind::MouseDown:
      take(-mouseY_, kMouseDevice);
      break;
  }
  return reading;
}

void RawInputState::endFrame() {
  for (auto& [device, controller] : controllers_) {
    for (Control& button : controller.buttons) button.wentDown = button.wentUp = false;
  }
  for (Control& key : keys_) key.wentDown = key.wentUp = false;
  mouseX_ = mouseY_ = 0.0f;
}

}  // namespace carom
