#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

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

  void setButton(int device, SDL_GameControllerButton button, bool down);
  void setAxis(int device, SDL_GameControllerAxis axis, float value);  // -1..1
  void setKey(SDL_Scancode key, bool down);
  void addMouseMotion(float dx, float dy);  // y grows upwards
  void forgetDevice(int device);

  Reading read(const InputBinding& binding) const;
  // Some button of the device went down since the last frame.
  bool anyButtonWentDown(int device) const;
  // Ends the frame: edges and mouse motion reset, levels stay.
  void endFrame();

 private:
  struct Controller {
    std::array<Control, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };

  std::map<int, Controller> controllers_;
  std::array<Control, SDL_NUM_SCANCODES> keys_{};
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
};

}  // namespace carom
