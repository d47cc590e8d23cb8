#pragma once

#include <optional>

#include "platform/app/Display.h"

namespace carom {

// The desktop window's size: the size the player last left it at when it still fits the screen,
// else a portrait window most of the screen's height. Kept in the device preferences.
class WindowSize {
 public:
  static constexpr const char* kWidthKey = "windowWidth";
  static constexpr const char* kHeightKey = "windowHeight";
  // The game's portrait shape and the share of the screen's height a new window takes.
  static constexpr int kShapeWidth = 9;
  static constexpr int kShapeHeight = 16;
  static constexpr double kScreenShare = 0.9;
  // Without a known screen, and the smallest window worth remembering.
  static constexpr Display::Area kFallback{540, 960};
  static constexpr int kMinimumSide = 200;

  // The size to open at on a screen of this usable area (unknown: the fallback).
  static Display::Area fit(std::optional<Display::Area> screen, std::optional<Display::Area> remembered);
  // fit() over the real screen and the remembered size.
  static Display::Area initial();
  static std::optional<Display::Area> remembered();
  static void remember(Display::Area size);
};

}  // namespace carom
