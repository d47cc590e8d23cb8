#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Signal.h"

namespace carom {

// The process as the game sees it: quit requests, focus and pause. On the desktop the window's
// focus and minimise events drive focus and pause; headless, tests inject them. Main thread only.
class Application {
 public:
  using QuitHandler = std::function<bool()>;
  using HandlerId = std::uint64_t;

  // Asks to quit. Every wants-to-quit handler is asked; any false refuses and nothing happens.
  // Otherwise the game ends after the current frame, sending onApplicationQuit first.
  static void quit();
  static HandlerId addWantsToQuit(QuitHandler handler);
  static void removeWantsToQuit(HandlerId id);
  static bool quitRequested();
  // True once the quit is under way (the quitting signal and onApplicationQuit have been sent).
  static bool isQuitting();
  // Raised once when the game starts to quit, before the components' onApplicationQuit.
  static Signal<>& quitting();

  // Changes reach every active component's onApplicationFocus / onApplicationPause at once.
  static void setFocused(bool focused);
  static bool isFocused();
  static void setPaused(bool paused);
  static bool isPaused();
  static Signal<bool>& focusChanged();
  static Signal<bool>& pauseChanged();

  // Frames per second the desktop loop aims for; 0 or less runs unpaced. Headless ignores it.
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);

  static bool isPlaying();
  static bool isEditor() { return false; }

  // The running game's hooks.
  static void setPlaying(bool playing);
  static void beginQuitting();
  static void reset();
};

}  // namespace carom
