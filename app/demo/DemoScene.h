#pragma once

#include "platform/render/Rgba.h"
#include "platform/scene/Scene.h"

namespace carom {

// A scene that shows the presentation layer at work (its test renders it headless): a
// canvas with a title in Latin, Chinese and emoji and a button, an SVG sprite and a particle burst
// that the button starts again.
class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  static constexpr const char* kTitle = "Carom 弹球 🎯";
  static constexpr Rgba kButtonColor = Rgba::fromHex(0xE8553DFF);
  static constexpr Rgba kBackground = Rgba::fromHex(0x1B2A49FF);

  static void registerScene();
  static void build(Scene scene);
};

}  // namespace carom
