#pragma once

#include <string>

#include "platform/render/Sprite.h"

namespace carom {

// Sprites for the floating numbers and pop-ups, made once per text and style and kept in the
// game's vector library. Numbers are drawn as strokes; pop-up text uses the system font.
class BlockNumberArt {
 public:
  enum class Style { hitPoints, damage, bonus };
  static constexpr int kLargestShown = 999;

  // The sorting layer the numbers draw on, above the blocks (added on first use).
  static const char* sortingLayer();
  static std::string svgFor(int number, Style style);
  static std::string svgForText(const std::string& text, Style style);
  // An empty sprite without a renderer.
  static Sprite spriteFor(int number, Style style);
  static Sprite spriteForText(const std::string& text, Style style);
};

}  // namespace carom
