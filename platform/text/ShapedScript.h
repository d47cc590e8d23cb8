#pragma once

#include <string_view>

namespace carom {

// Scripts whose letters change shape with their neighbours (Arabic joins, Thai and the Indic scripts
// stack marks), so a run of them is shaped as a whole rather than drawn glyph by glyph.
struct ShapedScript {
  // ISO 15924 tag of the script, "" for text drawn glyph by glyph.
  std::string_view tag;
  bool rightToLeft = false;

  bool shaped() const { return !tag.empty(); }

  static ShapedScript of(char32_t codePoint);
};

}  // namespace carom
