#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/controller/InputAction.h"
#include "platform/input/controller/InputDevice.h"
#include "platform/input/controller/RawInputState.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace carom {

// Game controllers, keys and mouse motion mapped to named actions. Events come from SDL
// (handleEvent) or are injected by tests through the same state; update() once per frame makes
// the actions' frame states and works out the last input kind and the active device.
// Main thread.
class ControllerInput {
 public:
  using DeviceListener = std::function<void(const InputDevice*)>;

  ControllerInput();
  ~ControllerInput();
  ControllerInput(const ControllerInput&) = delete;
  ControllerInput& operator=(const ControllerInput&) = delete;

  // Starts SDL's controller subsystem; attached controllers then arrive as device-added events.
  bool openControllers();
  // Takes controller, key and mouse-motion events; true when the event was one of them.
  bool handleEvent(const SDL_Event& event);

  // Adding an existing name returns that action with the bindings added.
  InputAction& addAction(const std::string& name, std::vector<InputBinding> bindings);
  InputAction* action(std::string_view name);
  TwoAxisAction& addTwoAxis(const std::string& name, const std::string& left, const std::string& right,
                            const std::string& down, const std::string& up);
  TwoAxisAction* twoAxis(std::string_view name);

  // Frame step, with the real seconds since the last one (key repeat runs on real time).
  void update(float realSeconds);

  const std::vector<InputDevice>& devices() const { return devices_; }
  const InputDevice* device(int id) const;
  // The device that last actuated an action; none until one did.
  const InputDevice* activeDevice() const { return device(activeDevice_); }
  InputDeviceKind lastInputKind() const { return lastKind_; }
  bool hasInput() const { return activeDevice_ >= 0; }
  // Some button of the active device went down in this frame.
  bool anyButtonPressedThisFrame() const { return anyButtonPressed_; }

  // Called with the new active device whenever it changes; returns a token for removal.
  int addDeviceListener(DeviceListener listener);
  void removeDeviceListener(int token);

  // Test and tool entry points, the same path SDL events take.
  int attachVirtualController(std::string name, ControllerStyle style);
  void detachController(int id);
  // SDL's button, axis and scancode numbers.
  void injectButton(int controller, int button, bool down);
  void injectAxis(int controller, int axis, float value);
  void injectKey(int key, bool down);
  void injectMouseMotion(float dx, float dy);

 private:
  void setActive(int device);

  std::vector<InputDevice> devices_;
  std::map<int, SDL_GameController*> opened_;
  RawInputState raw_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<std::unique_ptr<TwoAxisAction>> twoAxes_;
  int activeDevice_ = -1;
  bool anyButtonPressed_ = false;
  InputDeviceKind lastKind_ = InputDeviceKind::Mouse;
  std::map<int, DeviceListener> listeners_;
  int nextListener_ = 1;
  int nextVirtual_ = -1000;  // below SDL's instance ids, which start at 0
  bool sdlOpened_ = false;
};

}  // namespace carom
