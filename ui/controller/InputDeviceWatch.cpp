/*
 * Joins two sources of change, the controller input's device listener and the manager's
 * InputTypeChanged signal, into one callback without arguments. start() stores what stop() needs
 * to undo both. Call stop() before another start(), which overwrites the stored listener numbers.
 */
#include "ui/controller/InputDeviceWatch.h"

#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {

void InputDeviceWatch::start(ControllerSupportManager& manager, const std::function<void()>& changed) {
  manager_ = Ref<ControllerSupportManager>(&manager);
  // Without a controller system only changes of the input kind are reported.
  if (ControllerSystem* controllers = ControllerSystem::current()) {
    listenedTo_ = &controllers->input();
    deviceListener_ = listenedTo_->addDeviceListener([changed](const InputDevice*) { changed(); });
  }
  inputTypeListener_ = manager.InputTypeChanged.connect([changed](ControllerSupportManager::InputType) { changed(); });
}

void InputDeviceWatch::stop() {
  ControllerSystem* controllers = ControllerSystem::current();
  // The stored pointer is compared before it is followed: if the system has gone or been replaced,
  // its input may no longer exist.
  if (listenedTo_ && controllers && &controllers->input() == listenedTo_) listenedTo_->removeDeviceListener(deviceListener_);
  listenedTo_ = nullptr;
  if (ControllerSupportManager* manager = manager_.get()) manager->InputTypeChanged.disconnect(inputTypeListener_);
  manager_ = Ref<ControllerSupportManager>();
}

}  // namespace carom
