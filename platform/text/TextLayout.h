#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Rgba.h"

namespace carom {

struct Glyph;
class GlyphCache;
class FontLibrary;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum FontStyle { kFontNormal = 0, kFontBold = 1, kFontItalic = 2 };

// How a text is set: sizes in pixels of the box it is laid out in.
struct TextSettings {
  std::string language;
  int fontSize = 32;
  int fontStyle = kFontNormal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  // Best fit: the largest size from maxSize down to minSize whose lines fit the box.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  // Shrink to fit: down to half the size, the largest whose letters stay inside the box.
  bool shrinkToFit = false;
  float lineSpacing = 1.0f;
  Rgba colour = Rgba::white();

  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One glyph placed in the box: its cell's top-left in pixels from the box's top-left (y down).
struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  int x = 0;
  int y = 0;
  Rgba colour;
};

// Whole pixels, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The result of setting a text in a box.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  // Index of the first code point of each line in the shown text (tags removed).
  std::vector<int> lineStarts;
  int fontSize = 0;
  // The area the glyphs cover, relative to the box's top-left (may reach outside the box).
  PixelRect bounds;
  // Whether every line fits the box's width and height.
  bool fits = true;

  int lineCount() const { return static_cast<int>(lineStarts.size()); }

  // Sets the text: wraps at spaces and between CJK or emoji characters, breaks a word longer than a
  // line, starts a new line at '\n'.
  static TextLayout build(std::string_view text, const TextSettings& settings, float boxWidth, float boxHeight,
                          GlyphCache& glyphs, FontLibrary& fonts);
};

}  // namespace carom
