/*
 * Keeps a device list and the raw input state, and once per frame turns that state into named
 * actions and an active device. handleEvent and the inject functions write to raw_; update lets
 * each action read it, makes the device that actuated one active, and then ends the raw frame. SDL
 * controllers are known by their instance id and virtual ones by ids counting down from -1000, and
 * both sit in the same device list. Listeners hear when the active device changes or is detached.
 */
#include "platform/input/controller/ControllerInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace carom {

namespace {

ControllerStyle styleOf(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
      return ControllerStyle::Xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return ControllerStyle::XboxOne;
    case SDL_CONTROLLER_TYPE_PS3:
      return ControllerStyle::PlayStation3;
    case SDL_CONTROLLER_TYPE_PS4:
      return ControllerStyle::PlayStation4;
    case SDL_CONTROLLER_TYPE_PS5:
      return ControllerStyle::PlayStation5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
      return ControllerStyle::SwitchPro;
    case SDL_CONTROLLER_TYPE_VIRTUAL:
      return ControllerStyle::Virtual;
    default:
      // Other types lose only their style; the controller is still listed and its input taken.
      return ControllerStyle::Unknown;
  }
}

}  // namespace

ControllerInput::ControllerInput() {
  // These two entries stay for good: detachController erases only those of kind Controller.
  devices_.push_back({RawInputState::kKeyboardDevice, "Keyboard", InputDeviceKind::Keyboard, ControllerStyle::None});
  devices_.push_back({RawInputState::kMouseDevice, "Mouse", InputDeviceKind::Mouse, ControllerStyle::None});
}

ControllerInput::~ControllerInput() {
  // Controllers must be closed before their subsystem shuts down.
  for (auto& [id, controller] : opened_) SDL_GameControllerClose(controller);
  if (sdlOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerInput::openControllers() {
  if (sdlOpened_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning(std::string("[ControllerInput] No game controllers: ") + SDL_GetError());
    return false;
  }
  // Set only on success, so the destructor quits the subsystem only if it was started here.
  sdlOpened_ = true;
  return true;
}

bool ControllerInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index, which can shift as pads come and go. The later
      // events carry the instance id, so that is the key kept.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) {
        Log::warning(std::string("[ControllerInput] Cannot open controller: ") + SDL_GetError());
        return true;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (opened_.contains(id)) {
        // SDL counts opens, so this close undoes only the second one.
        SDL_GameControllerClose(controller);  // already open: SDL reports attached pads again at start
        return true;
      }
      opened_[id] = controller;
      const char* name = SDL_GameControllerName(controller);
      devices_.push_back({id, name ? name : "Controller", InputDeviceKind::Controller,
                          styleOf(SDL_GameControllerGetType(controller))});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      detachController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      injectButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Scales to about -1 to 1: 32767 gives 1 and 16384 about 0.5.
      injectAxis(event.caxis.which, event.caxis.axis, static_cast<float>(event.caxis.value) / 32767.0f);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL's own key repeat is ignored: actions repeat on their own clock.
      if (event.key.repeat == 0) injectKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEMOTION:
      // SDL counts y downwards; negated, moving the mouse up is positive.
      injectMouseMotion(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
      return true;
    default:
      return false;
  }
}

InputAction& ControllerInput::addAction(const std::string& name, std::vector<InputBinding> bindings) {
  if (InputAction* existing = action(name)) {
    for (const InputBinding& binding : bindings) existing->addBinding(binding);
    return *existing;
  }
  // Held by pointer, so references handed out stay valid when the vector grows.
  actions_.push_back(std::make_unique<InputAction>(name, std::move(bindings)));
  return *actions_.back();
}

InputAction* ControllerInput::action(std::string_view name) {
  for (auto& action : actions_) {
    if (action->name() == name) return action.get();
  }
  return nullptr;
}

TwoAxisAction& ControllerInput::addTwoAxis(const std::string& name, const std::string& left, const std::string& right,
                                           const std::string& down, const std::string& up) {
  // For a known name the four side names are ignored.
  if (TwoAxisAction* existing = twoAxis(name)) return *existing;
  // With no bindings, addAction returns the existing action unchanged or makes an empty one that
  // can be bound later.
  twoAxes_.push_back(std::make_unique<TwoAxisAction>(name, addAction(left, {}), addAction(right, {}),
                                                     addAction(down, {}), addAction(up, {})));
  return *twoAxes_.back();
}

TwoAxisAction* ControllerInput::twoAxis(std::string_view name) {
  for (auto& axis : twoAxes_) {
    if (axis->name() == name) return axis.get();
  }
  return nullptr;
}

void ControllerInput::update(float realSeconds) {
  int actuatedBy = RawInputState::kNoDevice;
  for (auto& action : actions_) {
    const int device = action->update(raw_, realSeconds);
    // If several devices act in one frame, the action added last decides.
    if (device != RawInputState::kNoDevice) actuatedBy = device;
  }
  if (actuatedBy != RawInputState::kNoDevice) setActive(actuatedBy);
  // Asked after setActive, so the press that made a device active counts too.
  anyButtonPressed_ = raw_.anyButtonWentDown(activeDevice_);
  raw_.endFrame();
}

// The result points into devices_, so attaching or detaching a device can invalidate it.
const InputDevice* ControllerInput::device(int id) const {
  for (const InputDevice& device : devices_) {
    if (device.id == id) return &device;
  }
  return nullptr;
}

void ControllerInput::setActive(int id) {
  const InputDevice* active = device(id);
  if (active == nullptr) return;
  lastKind_ = active->kind;
  // Further use of the same device does not call the listeners again.
  if (id == activeDevice_) return;
  activeDevice_ = id;
  // Listeners may add or remove listeners: walk a copy.
  const auto listeners = listeners_;
  // A listener removed during the walk is still called in this round.
  for (const auto& [token, listener] : listeners) listener(active);
}

int ControllerInput::addDeviceListener(DeviceListener listener) {
  // Tokens count up from 1 and are not reused, so the map calls listeners in the order they were
  // added.
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void ControllerInput::removeDeviceListener(int token) { listeners_.erase(token); }

int ControllerInput::attachVirtualController(std::string name, ControllerStyle style) {
  const int id = nextVirtual_--;
  devices_.push_back({id, std::move(name), InputDeviceKind::Controller, style});
  return id;
}

void ControllerInput::detachController(int id) {
  // Virtual controllers have no SDL handle, so for them there is nothing to close.
  if (const auto found = opened_.find(id); found != opened_.end()) {
    SDL_GameControllerClose(found->second);
    opened_.erase(found);
  }
  raw_.forgetDevice(id);
  std::erase_if(devices_, [id](const InputDevice& device) {
    return device.id == id && device.kind == InputDeviceKind::Controller;
  });
  if (activeDevice_ == id) {
    // Cleared before the calls, so listeners no longer find the detached device as the active one.
    // lastInputKind() keeps its value.
    activeDevice_ = RawInputState::kNoDevice;
    const auto listeners = listeners_;
    for (const auto& [token, listener] : listeners) listener(nullptr);
  }
}

void ControllerInput::injectButton(int controller, int button, bool down) {
  // Input from a controller not in the list is dropped, such as an event that arrives after it was
  // detached.
  if (device(controller) != nullptr) raw_.setButton(controller, button, down);
}

void ControllerInput::injectAxis(int controller, int axis, float value) {
  if (device(controller) != nullptr) raw_.setAxis(controller, axis, value);
}

void ControllerInput::injectKey(int key, bool down) { raw_.setKey(key, down); }

void ControllerInput::injectMouseMotion(float dx, float dy) { raw_.addMouseMotion(dx, dy); }

}  // namespace carom
