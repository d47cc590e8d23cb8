#include "platform/input/controller/ControllerSystem.h"

#include "platform/core/Time.h"
#include "platform/input/controller/StandardActions.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
ControllerSystem* running = nullptr;
}  // namespace

ControllerSystem::ControllerSystem(bool headless) {
  StandardActions::addTo(input_);
  if (!headless) input_.openControllers();
  if (running != nullptr) Log::warning("[ControllerSystem] A second controller system replaces the first");
  running = this;
}

ControllerSystem::~ControllerSystem() {
  if (running == this) running = nullptr;
}

ControllerSystem* ControllerSystem::current() { return running; }

void ControllerSystem::pollInput() { input_.update(Time::unscaledDeltaTime()); }

}  // namespace carom
