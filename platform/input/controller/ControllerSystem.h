#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/input/controller/ControllerInput.h"

namespace carom {

// Feeds SDL's controller, key and mouse-motion events to the game's actions (the standard set)
// and steps them at the start of each frame on unscaled time. Windowed runs open SDL's
// controller subsystem; headless runs take injected input only. One at a time; main thread.
class ControllerSystem : public EngineSystem {
 public:
  explicit ControllerSystem(bool headless = true);
  ~ControllerSystem() override;
  ControllerSystem(const ControllerSystem&) = delete;
  ControllerSystem& operator=(const ControllerSystem&) = delete;

  static ControllerSystem* current();
  ControllerInput& input() { return input_; }

  void handleEvent(const SDL_Event& event) override { input_.handleEvent(event); }
  void pollInput() override;

 private:
  ControllerInput input_;
};

}  // namespace carom
