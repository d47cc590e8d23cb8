#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// Drives the store-screenshot scene: opens each prepared store panel and shows it in every
// supported language, handing each finished picture to the capture callback of the tool that drives
// it (with the language's ISO code and the panel's name). Main thread.
class ScreenshotSceneController : public Component {
 public:
  using Capture = std::function<void(const std::string& languageCode, const std::string& panelName)>;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr std::array<const char*, 5> kPanels = {"StoreScreenshotPanel1", "StoreScreenshotPanel2",
                                                         "StoreScreenshotPanel3", "StoreScreenshotPanel4",
                                                         "StoreScreenshotPanel5"};

  // The scene's interface root, hidden until the boot ends.
  Ref<GameObject> UIParent;
  Capture capture;
  std::deque<std::string> panels;

  // The scene's pre-boot hook: boots the panel stack.
  void preboot();
  // The scene's game-start hook.
  void finishBoot();
  // Shoots the five panels in every language, one after the other.
  void doTheThing(Capture onEachPicture);

 private:
  static Routine shootPanels(Ref<ScreenshotSceneController> self);
};

}  // namespace carom
