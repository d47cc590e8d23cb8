#pragma once

#include <functional>

namespace carom {

// The shared close button's one-shot handler, set and cleared by the screens; nothing happens
// when the close button is not in the scene.
class CloseAction {
 public:
  static void install(std::function<void()> action);
  static void clear() { install(nullptr); }
  // Presses the shared close button, so its handler runs; without one in the scene, runs the fallback.
  static void press(const std::function<void()>& fallback);
};

}  // namespace carom
