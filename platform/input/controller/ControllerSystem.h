#pragma once

#include <memory>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace carom {

class ControllerInput;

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
  ControllerInput& input() { return *input_; }
  // The named action went down this frame; false for a name without an action.
  bool wasPressedThisFrame(std::string_view action) const;

  void handleEvent(const SDL_Event& event) override;
  void pollInput() override;

 private:
  std::unique_ptr<ControllerInput> input_;
};

}  // namespace carom
