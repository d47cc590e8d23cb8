#pragma once

union SDL_Event;

namespace carom {

// A service the running game steps at fixed points of each frame (physics, rendering, input,
// audio). Systems run in the order they were added; the frame order itself lives in
// Game::runFrame. Hooks run on the main thread and must not throw.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Start of the frame, before the main-thread queue and scene loads: read devices.
  virtual void pollInput() {}
  // Every window or device event SDL delivered this frame (desktop only), before pollInput.
  virtual void handleEvent(const SDL_Event& event) { (void)event; }
  // Each fixed step, after the components' fixedUpdate.
  virtual void fixedStep(float deltaTime) { (void)deltaTime; }
  // After the components' update, before routines and lateUpdate.
  virtual void afterUpdate() {}
  // After end-of-frame destruction.
  virtual void render() {}
  // After the end-of-frame routines.
  virtual void present() {}
  // Before the world is emptied at shut-down.
  virtual void shutdown() {}
};

}  // namespace carom
