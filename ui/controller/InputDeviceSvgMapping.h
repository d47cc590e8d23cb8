#pragma once

#include <string>
#include <vector>

#include "platform/input/controller/InputDevice.h"

namespace carom {

// A device class with a controller style; a picture set lists the ones it is drawn for.
struct InputDeviceClassStyle {
  InputDeviceKind deviceClass = InputDeviceKind::Controller;
  ControllerStyle deviceStyle = ControllerStyle::Xbox360;
};

// The button pictures (vector art names) for one family of input devices.
struct InputDeviceSvgMapping {
  std::string Name;
  // By default one entry: the controller class in the Xbox 360 style.
  std::vector<InputDeviceClassStyle> InputDeviceClassStyles = std::vector<InputDeviceClassStyle>(1);
  std::string BackButtonSvg;
  std::string FireButtonSvg;
  std::string UseFreezeButtonSvg;
  std::string UseCanOfBallsButtonSvg;
  std::string UseBombButtonSvg;
  std::string OpenSpecialsButtonSvg;
  std::string LeftTriggerSvg;
  std::string RightTriggerSvg;
  std::string LeftShoulderButtonSvg;
  std::string RightShoulderButtonSvg;
};

}  // namespace carom
