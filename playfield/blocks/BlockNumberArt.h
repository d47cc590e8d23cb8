#pragma once

#include <string>

#include "platform/render/Sprite.h"

namespace carom {

// Sprites for the floating numbers and pop-ups, made once per text and style and kept in the
// game's vector library. Numbers are drawn as strokes; pop-up text uses the system font. A number
// is shown as its figures, each a box of its own as wide as kFigureWidth and as high as the
// number's, standing at figureLeft in the number's box (svgFor draws it whole so): ten figures
// made once serve every number.
class BlockNumberArt {
 public:
  enum class Style { hitPoints, damage, bonus };
  static constexpr int kLargestShown = 999;
  // A number's art box and a figure's width, in the art's own units.
  static constexpr int kNumberWidth = 90;
  static constexpr int kNumberHeight = 52;
  static constexpr int kFigureWidth = 32;

  // The sorting layer the numbers draw on, above the blocks (added on first use).
  static const char* sortingLayer();
  static std::string svgFor(int number, Style style);
  static std::string svgForText(const std::string& text, Style style);
  static std::string svgForFigure(int digit, Style style);
  // The figures a number shows (clamped to 0..kLargestShown).
  static std::string shownDigits(int number);
  // Where figure `index` of a number of `figures` figures starts, from the number box's left.
  static int figureLeft(int index, int figures);
  // An empty sprite without a renderer.
  static Sprite spriteForText(const std::string& text, Style style);
  static Sprite spriteForFigure(int digit, Style style);
};

}  // namespace carom
