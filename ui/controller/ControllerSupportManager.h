#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "platform/canvas/UIInputModule.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "ui/controller/InputDeviceSvgMapping.h"

namespace carom {

class ControllerInput;
struct InputDevice;

// Keeps track of how the player plays: the last kind of input, whether a controller is attached,
// and the button pictures for the active device. Feeds "Submit", "Cancel" and "Navigate" to the
// interface's input module while enabled.
class ControllerSupportManager : public SingletonComponent<ControllerSupportManager> {
 public:
  enum class InputType { Touch = 0, Mouse = 1, Keyboard = 2, Controller = 3 };
  static constexpr double kControllerCheckSeconds = 5.0;

  Ref<UIInputModule> InputModule;
  std::vector<InputDeviceSvgMapping> ControllerButtonSvgs;
  InputDeviceSvgMapping FallbackControllerButtonSvgs;
  // The controller system's actions while enabled, else none.
  ControllerInput* PlayerActions = nullptr;
  bool ControllerIsPluggedIn = false;
  InputType LastInputType = InputType::Touch;
  bool IsActiveDeviceAppleTvRemote = false;
  std::optional<InputDeviceSvgMapping> CurrentInputDeviceSvgMapping;
  Signal<InputType> InputTypeChanged;

  bool LastInputTypeIsTouchOrMouse() const {
    return LastInputType == InputType::Touch || LastInputType == InputType::Mouse;
  }
  // The picture set for a device under the current input kind (none for no device).
  std::optional<InputDeviceSvgMapping> svgMappingFor(const InputDevice* device) const;

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void update() override;

 private:
  void connectInputModule();
  void checkForControllers();
  void onActiveDeviceChanged(const InputDevice* device);

  double lastControllerCheckTime_ = -std::numeric_limits<double>::infinity();
  int deviceListener_ = 0;
};

}  // namespace carom
