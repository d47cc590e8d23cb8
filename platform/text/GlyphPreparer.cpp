#include "platform/text/GlyphPreparer.h"

#include <algorithm>

#include "platform/text/BidiLevels.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"
#include "platform/text/ShapedScript.h"
#include "platform/text/Utf8.h"

namespace carom {

bool GlyphPreparer::prepare(std::string_view text) {
  bool fresh = false;
  bool glyphByGlyph = !settings_.bestFit && !settings_.shrinkToFit;
  Utf8::forEachCodePoint(text, [&](char32_t c) {
    if (c == U'\n' || known_.contains(c)) return;  // a line break has no cell
    fresh = true;
    // A shaped run is cached whole and a mirrored bracket as its mirror: neither is the code point's cell.
    if (ShapedScript::of(c).shaped() || !BidiLevels::neverRightToLeft(c)) glyphByGlyph = false;
  });
  if (!fresh) return false;
  if (!glyphByGlyph) {
    TextLayout::build(text, settings_, 1e6f, 1e6f, glyphs_, fonts_);
    return true;
  }
  // What a layout would render: the cells of the shown code points (tags are not shown) at the one size.
  const auto& chain = fonts_.chain(settings_.language);
  const int size = std::max(1, settings_.fontSize);
  glyphs_.lineMetrics(chain, size, settings_.fontStyle);
  for (const char32_t c : RichText::parse(text, settings_.richText).codePoints) {
    if (c == U'\n' || !known_.insert(c).second) continue;
    glyphs_.glyph(chain, c, size, settings_.fontStyle);
  }
  return true;
}

}  // namespace carom
