#pragma once

#include <array>
#include <map>

#include "platform/input/controller/InputBinding.h"

namespace carom {

// The raw state of every control since the last frame: levels plus the edges seen in between,
// so a press and release inside one frame is not lost.
class RawInputState {
 public:
  struct Control {
    bool down = false;
    bool wentDown = false;
    bool wentUp = false;
    void set(bool nowDown);
  };

  // What one binding reads now: its value (0..1, or pixels for mouse motion), edges and the
  // device that gave the largest value (-1 when none did).
  struct Reading {
    float value = 0.0f;
    bool wentDown = false;
    bool wentUp = false;
    int device = kNoDevice;
  };

  static constexpr int kNoDevice = -1;
  static constexpr int kKeyboardDevice = -2;  // SDL instance ids start at 0
  static constexpr int kMouseDevice = -3;
  // SDL's counts of controller buttons, axes and scancodes (checked against SDL where it is seen).
  static constexpr int kButtonCount = 21;
  static constexpr int kAxisCount = 6;
  static constexpr int kScancodeCount = 512;

  // SDL's codes; one out of range is ignored.
  void setButton(int device, int button, bool down);
  void setAxis(int device, int axis, float value);  // -1..1
  void setKey(int key, bool down);
  void addMouseMotion(float dx, float dy);  // y grows upwards
  void forgetDevice(int device);

  Reading read(const InputBinding& binding) const;
  // Some button of the device went down since the last frame.
  bool anyButtonWentDown(int device) const;
  // Ends the frame: edges and mouse motion reset, levels stay.
  void endFrame();

 private:
  struct Controller {
    std::array<Control, kButtonCount> buttons{};
    std::array<float, kAxisCount> axes{};
  };

  std::map<int, Controller> controllers_;
  std::array<Control, kScancodeCount> keys_{};
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
};

}  // namespace carom
