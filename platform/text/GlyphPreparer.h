#pragma once

#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/text/TextLayout.h"

namespace carom {

class FontLibrary;
class GlyphCache;

// Gets texts' glyphs rendered ahead of showing them, at one setting. A text drawn glyph by glyph
// left to right at one size needs only the cells of the code points no earlier text had, so one
// with nothing new costs only its decoding; any other text (a shaped or right-to-left script, a
// size that fits the box) is laid out in full.
class GlyphPreparer {
 public:
  GlyphPreparer(TextSettings settings, GlyphCache& glyphs, FontLibrary& fonts)
      : settings_(std::move(settings)), glyphs_(glyphs), fonts_(fonts) {}

  // Whether the text brought anything to prepare.
  bool prepare(std::string_view text);

 private:
  TextSettings settings_;
  GlyphCache& glyphs_;
  FontLibrary& fonts_;
  // Code points prepared in texts set glyph by glyph left to right: their cells are in the cache.
  std::unordered_set<char32_t> known_;
};

}  // namespace carom
