#pragma once

#include <cstdint>

#include "platform/core/EngineSystem.h"

namespace carom {

// What the desktop window does for the player: it shows the game's icon, F11 and Alt+Enter toggle
// fullscreen, and a size the player drags it to is remembered for the next start.
class WindowControls : public EngineSystem {
 public:
  // The icon's art in the content folder, and its side in pixels.
  static constexpr const char* kIconArt = "art/app/app_icon.svg";
  static constexpr int kIconSide = 128;

  void handleEvent(const SDL_Event& event) override;

 private:
  void showIcon(std::uint32_t windowId);
  void toggleFullscreen(std::uint32_t windowId);

  bool iconShown_ = false;
};

}  // namespace carom
