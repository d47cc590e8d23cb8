/*
 * Connects the engine's frame to one ControllerInput. Events go in through handleEvent, pollInput
 * steps the actions with unscaled time, and wasPressedThisFrame looks an action up by name and
 * reads the result of that step.
 */
#include "platform/input/controller/ControllerSystem.h"

#include "platform/core/Time.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/StandardActions.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
ControllerSystem* running = nullptr;
}  // namespace

ControllerSystem::ControllerSystem(bool headless) : input_(std::make_unique<ControllerInput>()) {
  StandardActions::addTo(*input_);
  if (!headless) input_->openControllers();
  if (running != nullptr) Log::warning("[ControllerSystem] A second controller system replaces the first");
  running = this;
}

ControllerSystem::~ControllerSystem() {
  // A later system may have taken the pointer over; an older one destroyed after that must leave
  // it alone.
  if (running == this) running = nullptr;
}

ControllerSystem* ControllerSystem::current() { return running; }

bool ControllerSystem::wasPressedThisFrame(std::string_view action) const {
  const InputAction* named = input_->action(action);
  return named && named->wasPressedThisFrame();
}

void ControllerSystem::handleEvent(const SDL_Event& event) { input_->handleEvent(event); }

void ControllerSystem::pollInput() { input_->update(Time::unscaledDeltaTime()); }

}  // namespace carom
