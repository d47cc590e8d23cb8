/*
 * Tracks which kind of input the player last used and which button art fits it. onEnable() takes
 * PlayerActions from the controller system, and update() does nothing without it. After that, two
 * paths refresh CurrentInputDeviceSvgMapping: the device listener when the active device changes,
 * and update() when the kind of input changes. InputTypeChanged is emitted only on the second
 * path.
 */
#include "ui/controller/ControllerSupportManager.h"

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"

namespace carom {
namespace {

ControllerSupportManager::InputType inputTypeOf(InputDeviceKind kind) {
  switch (kind) {
    case InputDeviceKind::Keyboard:
      return ControllerSupportManager::InputType::Keyboard;
    case InputDeviceKind::Controller:
      return ControllerSupportManager::InputType::Controller;
    // The mouse has no type of its own and counts as Touch.
    case InputDeviceKind::Mouse:
      break;
  }
  return ControllerSupportManager::InputType::Touch;
}

}  // namespace

void ControllerSupportManager::onEnable() {
  ControllerSystem* controllers = ControllerSystem::current();
  if (!controllers) {
    KDebug::LogError("[ControllerSupportManager] There is no controller system; input stays touch only",
                     gameObject());
    return;
  }
  // Set before the calls below, which read it.
  PlayerActions = &controllers->input();
  connectInputModule();
  deviceListener_ = PlayerActions->addDeviceListener([this](const InputDevice* device) { onActiveDeviceChanged(device); });
  // Handles the device that is already active, so the mapping does not wait for a change.
  onActiveDeviceChanged(PlayerActions->activeDevice());
}

// Again at start: scene data sets the module after the component is added.
void ControllerSupportManager::start() { connectInputModule(); }

void ControllerSupportManager::connectInputModule() {
  UIInputModule* module = InputModule.get();
  // Runs from both onEnable() and start(), so it must bear being repeated; without a module or
  // actions it changes nothing.
  if (!module || !PlayerActions) return;
  module->submitAction = PlayerActions->action("Submit");
  module->cancelAction = PlayerActions->action("Cancel");
  module->moveAction = PlayerActions->twoAxis("Navigate");
}

void ControllerSupportManager::onDisable() {
  if (UIInputModule* module = InputModule.get()) {
    // The module must not keep pointers to actions of a PlayerActions that is let go below.
    module->submitAction = nullptr;
    module->cancelAction = nullptr;
    module->moveAction = nullptr;
  }
  // Compares addresses before using the pointer: once the controller system is gone or replaced,
  // PlayerActions may dangle, and the listener is not removed.
  if (PlayerActions && ControllerSystem::current() && &ControllerSystem::current()->input() == PlayerActions) {
    PlayerActions->removeDeviceListener(deviceListener_);
  }
  PlayerActions = nullptr;
  deviceListener_ = 0;
}

void ControllerSupportManager::update() {
  if (!PlayerActions) return;
  checkForControllers();
  const InputType kind = inputTypeOf(PlayerActions->lastInputKind());
  if (kind == LastInputType) return;
  // Stored before the mapping is refreshed, because svgMappingFor() reads it. The signal comes
  // last, so its listeners find both up to date.
  LastInputType = kind;
  InputSystem::setCursorVisible(false);
  onActiveDeviceChanged(PlayerActions->activeDevice());
  InputTypeChanged.emit(kind);
}

void ControllerSupportManager::checkForControllers() {
  const double now = Time::realtimeSinceStartup();
  // Skips the scan until kControllerCheckSeconds of real time have passed, so
  // ControllerIsPluggedIn can lag a plug or unplug by about that long.
  if (now - lastControllerCheckTime_ < kControllerCheckSeconds) return;
  lastControllerCheckTime_ = now;
  ControllerIsPluggedIn = false;
  for (const InputDevice& device : PlayerActions->devices()) {
    const std::string name = AsciiCase::toLower(device.name);
    // Judged by name: a device counts as a controller unless its name contains "keyboard" or
    // "mouse" in any case.
    if (name.find("keyboard") == std::string::npos && name.find("mouse") == std::string::npos) {
      ControllerIsPluggedIn = true;
    }
  }
}

std::optional<InputDeviceSvgMapping> ControllerSupportManager::svgMappingFor(const InputDevice* device) const {
  if (!device) return std::nullopt;
  for (const InputDeviceSvgMapping& mapping : ControllerButtonSvgs) {
    for (const InputDeviceClassStyle& classStyle : mapping.InputDeviceClassStyles) {
      // A keyboard set matches on the last input alone, whatever device is active; otherwise class
      // and style must both match. Sets are tried in list order and the first match wins.
      const bool keyboardSet = classStyle.deviceClass == InputDeviceKind::Keyboard && LastInputType == InputType::Keyboard;
      const bool deviceSet = classStyle.deviceClass == device->kind && classStyle.deviceStyle == device->style;
      if (keyboardSet || deviceSet) return mapping;
    }
  }
  // A controller without a matching set gets the fallback art. Keyboard and touch get none, which
  // makes ControllerActionImage clear its image.
  if (LastInputType == InputType::Controller) return FallbackControllerButtonSvgs;
  return std::nullopt;
}

void ControllerSupportManager::onActiveDeviceChanged(const InputDevice* device) {
  CurrentInputDeviceSvgMapping = svgMappingFor(device);
}

}  // namespace carom
