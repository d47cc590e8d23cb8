/*
 * Lays text out in three steps: it parses the text, breaks it into measured lines at one size,
 * then positions each line's glyphs. Breaking works in reading order and placing in visual order,
 * with code point indices tying together text, glyphs, colours and lines. The fitting modes repeat
 * these steps at other sizes: best fit judges the line boxes before anything is placed, while
 * shrink to fit judges the drawn area afterwards and so has to place each trial. Glyphs come from
 * the cache and are only pointed to by the layout.
 */
#include "platform/text/TextLayout.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>

#include "platform/text/BidiLevels.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"
#include "platform/text/ShapedScript.h"
#include "platform/text/ThaiWordBreaks.h"

namespace carom {
namespace {

// Ideographs, kana, hangul and emoji may break a line on either side.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000 also lies in the range breaksAnywhere accepts, so line breaking has to test for a space
// separately to let it hang at the end of a line.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Glyphs placed farther out than this are clamped to it, leaving room for their own width in an int.
constexpr long long kFarthestPixel = 1LL << 30;

// Widths are summed wide: a long enough line overflows an int.
struct Line {
  // The range is half open: end is one past the last code point, or the index of the '\n' that
  // closed the line.
  int first = 0;  // code point index
  int end = 0;
  long long width = 0;
};

// glyphs has one entry per code point. It stays null for a '\n' and for the later code points of a
// shaped run, so readers must check before use.
struct Setting {
  std::vector<const Glyph*> glyphs;
  std::vector<Line> lines;
  int lineHeight = 0;
  int ascent = 0;
  long long widest = 0;
};

// Lines are broken in reading order; each is put in display order when it is placed.
// Where the text may break besides spaces and ideographs: where its Thai words start.
struct TextOrder {
  explicit TextOrder(std::u32string_view text) : bidi(text), wordStarts(ThaiWordBreaks::of(text)) {}
  BidiLevels bidi;
  std::vector<bool> wordStarts;
};

// Fills lines greedily, remembering the latest place to break and the width up to it. With
// advances of 20 and a box of 100, "ab cdef" notes a break at index 3 with width 60; 'e' would
// reach 120, so the line ends at 3 and "cd" carries its 40 over to the next line.
Setting set(const RichText& text, const TextOrder& order, const std::vector<const FontFace*>& chain, int size,
            int style, bool wrap, float boxWidth, float lineSpacing, GlyphCache& cache) {
  const BidiLevels& bidi = order.bidi;
  Setting s;
  const auto [height, ascent] = cache.lineMetrics(chain, size, style);
  // At least one pixel, so a zero or negative spacing cannot stack the lines on each other or run
  // them upwards.
  s.lineHeight = std::max(1, static_cast<int>(std::lround(height * lineSpacing)));
  s.ascent = ascent;
  const int n = static_cast<int>(text.codePoints.size());
  s.glyphs.resize(n);
  // Code points after the first of a shaped run: drawn by the run's cell, never a place to break.
  std::vector<bool> insideRun(n, false);
  Line line;
  int breakAt = -1;  // index where the next line may start
  long long widthAtBreak = 0;
  // Forgets the break position, which belonged to the closed line. The running width is left to
  // the caller, since what carries over depends on where the line was cut.
  const auto finish = [&](int end, long long width, int nextStart) {
    line.end = end;
    line.width = width;
    s.widest = std::max(s.widest, width);
    s.lines.push_back(line);
    line = Line{nextStart, nextStart, 0};
    breakAt = -1;
  };
  long long width = 0;
  for (int i = 0; i < n; ++i) {
    const char32_t c = text.codePoints[i];
    // The newline belongs to neither line. A text ending in '\n' therefore gets a last empty line:
    // "a\n" gives the ranges 0 to 1 and 2 to 2.
    if (c == U'\n') {
      finish(i, width, i + 1);
      width = 0;
      continue;
    }
    if (insideRun[i]) continue;
    const Glyph* glyph = nullptr;
    if (const ShapedScript script = ShapedScript::of(c); script.shaped()) {
      // A run keeps to one direction (digits inside Arabic are set apart) and to one Thai word.
      int end = i + 1;
      while (end < n && ShapedScript::of(text.codePoints[end]).tag == script.tag && bidi.level(end) == bidi.level(i) &&
             !order.wordStarts[end])
        insideRun[end++] = true;
      const std::u32string_view run = std::u32string_view(text.codePoints).substr(i, end - i);
      // The run's single glyph is stored at its first index, so the whole run is later drawn in
      // the colour of its first code point.
      glyph = cache.shapedRun(chain, run, script.tag, bidi.rightToLeft(i), size, style);
    } else {
      glyph = cache.glyph(chain, bidi.rightToLeft(i) ? BidiLevels::mirrored(c) : c, size, style);
    }
    s.glyphs[i] = glyph;
    // A word start allows a break before this code point, so it is noted ahead of the overflow
    // test. Spaces and ideographs allow one after themselves and are noted once their advance has
    // been added.
    if (order.wordStarts[i]) {
      breakAt = i;
      widthAtBreak = width;
    }
    const long long advance = glyph ? glyph->advance : 0;
    // The first code point of a line is accepted however wide it is, so a box narrower than one
    // glyph still gets one per line. Spaces never cause a break; they run past the edge and are
    // trimmed below.
    if (wrap && i > line.first && width + advance > boxWidth && !isSpace(c)) {
      if (breaksAnywhere(c) || breakAt < 0) {
        finish(i, width, i);
        width = 0;
      } else {
        // What was measured since the break moves to the next line with its width, so nothing has
        // to be measured again.
        const long long restWidth = width - widthAtBreak;
        finish(breakAt, widthAtBreak, breakAt);
        width = restWidth;
      }
    }
    width += advance;
    if (isSpace(c)) {
      breakAt = i + 1;
      widthAtBreak = width;
    } else if (breaksAnywhere(c)) {
      breakAt = i + 1;
      widthAtBreak = width;
    }
  }
  // Closes the last line even when it is empty, so an empty text still has one line.
  finish(n, width, n);
  // Trailing spaces do not count against alignment.
  for (Line& l : s.lines) {
    // Only the width shrinks; the line's range keeps its spaces, and place skips them by itself.
    int e = l.end;
    while (e > l.first && isSpace(text.codePoints[e - 1])) {
      if (s.glyphs[e - 1]) l.width -= s.glyphs[e - 1]->advance;
      --e;
    }
  }
  return s;
}

bool fitsBox(const Setting& s, float boxWidth, float boxHeight) {
  const int total = static_cast<int>(s.lines.size()) * s.lineHeight;
  long long widest = 0;
  for (const Line& l : s.lines) widest = std::max(widest, l.width);
  return total <= boxHeight + 0.5f && widest <= boxWidth + 0.5f;
}

// Places the set lines in the box.
TextLayout place(const RichText& text, const BidiLevels& bidi, const Setting& s, int size, const TextSettings& settings,
                 float boxWidth, float boxHeight) {
  TextLayout layout;
  layout.fontSize = size;
  layout.fits = fitsBox(s, boxWidth, boxHeight);
  // Relies on the anchors being declared row by row, three to a row: LowerCenter is 7, giving
  // column 1 and row 2.
  const int column = static_cast<int>(settings.alignment) % 3;
  const int row = static_cast<int>(settings.alignment) / 3;
  const int total = static_cast<int>(s.lines.size()) * s.lineHeight;
  // Text taller than the box gets a negative top: centred text spills over both edges,
  // bottom-aligned text over the upper one.
  const float top = row == 0 ? 0.0f : (row == 1 ? (boxHeight - total) * 0.5f : boxHeight - total);
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (std::size_t li = 0; li < s.lines.size(); ++li) {
    const Line& line = s.lines[li];
    layout.lineStarts.push_back(line.first);
    const float left = column == 0 ? 0.0f : (column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width);
    long long pen = std::llround(left);
    const int lineTop = static_cast<int>(std::lround(top)) + static_cast<int>(li) * s.lineHeight;
    // Trailing spaces are not in the line's width. Left in, they could come first in a
    // right-to-left line and push its letters sideways.
    int visibleEnd = line.end;
    while (visibleEnd > line.first && isSpace(text.codePoints[visibleEnd - 1])) --visibleEnd;
    std::vector<int> cells;
    for (int i = line.first; i < visibleEnd; ++i)
      if (s.glyphs[i]) cells.push_back(i);
    for (const int i : bidi.visualOrder(cells)) {
      const Glyph* glyph = s.glyphs[i];
      // A glyph without a surface draws nothing but still moves the pen.
      if (glyph->surface) {
        const Rgba& base = settings.colour;
        // A tag replaces the colour but not the text's opacity: an alpha of 0.5 in the tag over a
        // base of 0.5 gives 0.25.
        const Rgba colour = text.colours[i] ? text.colours[i]->withAlpha(text.colours[i]->a * base.a) : base;
        const int x = static_cast<int>(std::clamp<long long>(pen, -kFarthestPixel, kFarthestPixel));
        // Subtracting the glyph's own ascent puts all glyphs on one baseline: with a line ascent
        // of 30, a glyph of ascent 24 starts 6 pixels lower.
        PlacedGlyph placed{glyph, x, lineTop + s.ascent - glyph->ascent, colour};
        const int right = placed.x + glyph->surface->w;
        const int bottom = placed.y + glyph->surface->h;
        // The first drawn glyph sets the bounds outright; otherwise they would always stretch to
        // the box's corner at 0, 0.
        minX = any ? std::min(minX, placed.x) : placed.x;
        minY = any ? std::min(minY, placed.y) : placed.y;
        maxX = any ? std::max(maxX, right) : right;
        maxY = any ? std::max(maxY, bottom) : bottom;
        any = true;
        layout.glyphs.push_back(placed);
      }
      pen += glyph->advance;
    }
  }
  layout.bounds = PixelRect{minX, minY, maxX - minX, maxY - minY};
  return layout;
}

// Whether the letters drawn stay inside the box (lines may be taller than a tight box).
bool inkFits(const TextLayout& layout, float boxWidth, float boxHeight) {
  if (layout.glyphs.empty()) return true;
  constexpr float kSlack = 0.5f;
  const PixelRect& ink = layout.bounds;
  return ink.x >= -kSlack && ink.y >= -kSlack && ink.x + ink.w <= boxWidth + kSlack &&
         ink.y + ink.h <= boxHeight + kSlack;
}

}  // namespace

TextLayout TextLayout::build(std::string_view utf8, const TextSettings& settings, float boxWidth, float boxHeight,
                             GlyphCache& cache, FontLibrary& fonts) {
  const RichText text = RichText::parse(utf8, settings.richText);
  const auto& chain = fonts.chain(settings.language);
  // Direction and word starts do not depend on the size, so they are worked out once and shared by
  // all trials.
  const TextOrder order(text.codePoints);
  int size = std::max(1, settings.fontSize);
  Setting s;
  if (settings.bestFit) {
    // The largest fitting size, by bisection between the two bounds.
    int low = std::max(1, std::min(settings.minSize, settings.maxSize));
    int high = std::max(low, settings.maxSize);
    s = set(text, order, chain, high, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache);
    size = high;
    if (!fitsBox(s, boxWidth, boxHeight)) {
      // high is known not to fit, and low is the best size so far. The lower bound itself is not
      // tried: when nothing larger fits it is used anyway, and the layout reports fits as false.
      while (low < high - 1) {
        const int mid = (low + high) / 2;
        Setting trial =
            set(text, order, chain, mid, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache);
        if (fitsBox(trial, boxWidth, boxHeight))
          low = mid;
        else
          high = mid;
      }
      size = low;
      s = set(text, order, chain, size, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache);
    }
  } else {
    s = set(text, order, chain, size, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache);
  }

  TextLayout layout = place(text, order.bidi, s, size, settings, boxWidth, boxHeight);
  // Starts from the size best fit chose, when both modes are on.
  if (settings.shrinkToFit && !inkFits(layout, boxWidth, boxHeight)) {
    // The largest size down to half whose letters stay inside the box.
    int low = std::max(1, size / 2);
    int high = size;
    // The half size is laid out first as the fallback and is returned even if its letters still
    // reach outside the box.
    TextLayout best =
        place(text, order.bidi,
              set(text, order, chain, low, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache),
              low, settings, boxWidth, boxHeight);
    while (low < high - 1) {
      const int mid = (low + high) / 2;
      TextLayout trial =
          place(text, order.bidi,
                set(text, order, chain, mid, settings.fontStyle, settings.wrap, boxWidth, settings.lineSpacing, cache),
                mid, settings, boxWidth, boxHeight);
      if (inkFits(trial, boxWidth, boxHeight)) {
        low = mid;
        best = std::move(trial);
      } else {
        high = mid;
      }
    }
    layout = std::move(best);
  }
  return layout;
}

}  // namespace carom
