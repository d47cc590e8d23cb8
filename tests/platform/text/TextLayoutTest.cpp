/*
 * Follows text from marked-up UTF-8 to pixels: RichText yields code points with colours,
 * TextLayout wraps, aligns and sizes cells taken from a GlyphCache, and TextRasteriser composes
 * the placed cells into an SDL surface. The layouts go through lay(), which uses the shared cache
 * and font library, so a glyph has the same address in each layout and tests can compare pointers.
 * Widths depend on the installed fonts, so most tests measure a first layout and derive their
 * boxes from it. A surface returned by compose() is the caller's to free.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRasteriser.h"

namespace carom {
namespace {

TextLayout lay(std::string_view text, TextSettings settings, float width, float height = 1000) {
  return TextLayout::build(text, settings, width, height, GlyphCache::shared(), FontLibrary::shared());
}

TEST(RichText, ParsesColourTagsAndKeepsEverythingElseAsText) {
  // Colours nest: after the blue "c" the first closing tag takes "d" back to red, and the second
  // ends colouring. A tag of another kind, or a colour that cannot be read, stays in the text.
  const RichText t = RichText::parse("a<color=#FF0000>b<color=blue>c</color>d</color><b>e<color=#zz>");
  EXPECT_EQ(t.codePoints, U"abcd<b>e<color=#zz>");
  EXPECT_FALSE(t.colours[0]);
  EXPECT_EQ(*t.colours[1], (Rgba{1, 0, 0, 1}));
  EXPECT_EQ(*t.colours[2], (Rgba{0, 0, 1, 1}));
  EXPECT_EQ(*t.colours[3], (Rgba{1, 0, 0, 1}));
  // Entries match the code points that were kept, so index 4 is the '<' of "<b>" and not a removed
  // tag.
  EXPECT_FALSE(t.colours[4]);
  EXPECT_EQ(RichText::parse("<color=red>x", false).codePoints, U"<color=red>x");
}

TEST(RichText, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(RichText::decode("\xE4\xBD\xA0\xF0\x9F\x98\x80"), U"\u4F60\U0001F600");
  // The literal is split because a hex escape would swallow the b as one more digit. The stray FF
  // gives one replacement character, and the cut-off E4 BD gives one for each byte.
  EXPECT_EQ(RichText::decode("a\xFF"
                             "b\xE4\xBD"),
            U"a\uFFFDb\uFFFD\uFFFD");
  // A complete but overlong sequence is replaced once as a whole, unlike the cut-off one above.
  EXPECT_EQ(RichText::decode("\xC0\xAF"), U"\uFFFD");  // overlong '/'
}

TEST(TextLayout, WrapsAtSpacesBetweenIdeographsAndAtNewlines) {
  TextSettings s;
  s.fontSize = 20;
  const float word = static_cast<float>(lay("hello", s, 10000).bounds.w);
  struct Case {
    const char* text;
    float width;
    // Index of each line's first code point, not byte. In "hello hello hello" the lines start at 6
    // and 12, so a space stays with the line it ends.
    std::vector<int> starts;
  };
  // A width of 1.5 words holds one word but not two, and 45 px holds two 20 px ideographs (40) but
  // not three (60).
  const Case cases[] = {
      {"hello hello hello", word * 1.5f, {0, 6, 12}},
      {"hello hello", word * 3.0f, {0}},
      {"hello\nhello", word * 3.0f, {0, 6}},
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", 45.0f, {0, 2}},  // two ideographs per line at 20 px
  };
  for (const Case& c : cases) EXPECT_EQ(lay(c.text, s, c.width).lineStarts, c.starts) << c.text;
  // A word longer than the line breaks inside it, and every piece fits.
  const TextLayout broken = lay("hellohellohello", s, word);
  EXPECT_GE(broken.lineCount(), 3);
  EXPECT_TRUE(broken.fits);
  // Without wrapping the text stays on one line, and its excess width is reported through fits.
  s.wrap = false;
  const TextLayout one = lay("hello hello hello", s, word);
  EXPECT_EQ(one.lineCount(), 1);
  EXPECT_FALSE(one.fits);
}

TEST(TextLayout, AlignsInTheBoxAndBestFitPicksTheLargestFittingSize) {
  TextSettings s;
  s.fontSize = 20;
  s.alignment = TextAnchor::MiddleCenter;
  const TextLayout centred = lay("hi", s, 200, 100);
  EXPECT_NEAR(centred.bounds.x + centred.bounds.w / 2.0, 100.0, 3.0);
  EXPECT_NEAR(centred.bounds.y + centred.bounds.h / 2.0, 50.0, 6.0);
  s.alignment = TextAnchor::LowerRight;
  const TextLayout corner = lay("hi", s, 200, 100);
  EXPECT_NEAR(corner.bounds.x + corner.bounds.w, 200.0, 3.0);

  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 60;
  s.alignment = TextAnchor::UpperLeft;
  // Best fit ignores the fontSize of 20 and grows to maxSize when the box has room.
  EXPECT_EQ(lay("hi", s, 400, 200).fontSize, 60);
  const TextLayout squeezed = lay("a long sentence that must shrink to fit", s, 200, 60);
  EXPECT_LT(squeezed.fontSize, 60);
  EXPECT_TRUE(squeezed.fits);
  // Shows that the size found is the largest: the same text at a fixed size one step up no longer
  // fits the same box.
  TextSettings larger;
  larger.fontSize = squeezed.fontSize + 1;
  EXPECT_FALSE(lay("a long sentence that must shrink to fit", larger, 200, 60).fits);
}

TEST(TextLayout, FallsBackPerGlyphForChineseAndEmoji) {
  // One chain has to supply Latin, Chinese and emoji, since fonts are chosen glyph by glyph. The
  // machine needs fonts for all three.
  const auto& chain = FontLibrary::shared().chain("");
  ASSERT_FALSE(chain.empty());
  const Glyph* latin = GlyphCache::shared().glyph(chain, U'A', 24, kFontNormal);
  const Glyph* han = GlyphCache::shared().glyph(chain, U'\u4F60', 24, kFontNormal);
  const Glyph* emoji = GlyphCache::shared().glyph(chain, U'\U0001F600', 24, kFontNormal);
  for (const Glyph* g : {latin, han, emoji}) {
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->surface, nullptr);
    EXPECT_GT(g->advance, 0);
  }
  EXPECT_TRUE(emoji->colour);
  EXPECT_FALSE(han->colour);
  EXPECT_LT(emoji->height, 40);  // the 109 px strike is scaled to the text size
  // renders() counts cells actually drawn, so an unchanged count means the repeated request was
  // met from the cache.
  const std::size_t renders = GlyphCache::shared().renders();
  GlyphCache::shared().glyph(chain, U'\u4F60', 24, kFontNormal);
  EXPECT_EQ(GlyphCache::shared().renders(), renders);
}

TEST(TextLayout, ShapesAJoinedScriptRunAsOneCell) {
  TextSettings s;
  s.fontSize = 24;
  // Three Arabic beh: one shaped cell, joined so narrower than three isolated letters.
  const TextLayout word = lay("\u0628\u0628\u0628", s, 10000);
  ASSERT_EQ(word.glyphs.size(), 1u);
  const Glyph* isolated = GlyphCache::shared().glyph(FontLibrary::shared().chain(""), U'\u0628', 24, kFontNormal);
  ASSERT_NE(isolated, nullptr);
  EXPECT_LT(word.glyphs[0].glyph->advance, 3 * isolated->advance);
  // Words stay apart, so lines still break between them.
  EXPECT_EQ(lay("\u0628\u0628 \u0628\u0628", s, 10000).glyphs.size(), 2u);
  // The width of the three-letter word holds one two-letter word but not both, so the line has to
  // break at the space.
  EXPECT_EQ(lay("\u0628\u0628 \u0628\u0628", s, static_cast<float>(word.glyphs[0].glyph->advance)).lineCount(), 2);
}

// Cells of a laid-out line from left to right, named by the glyph each shows.
std::vector<const Glyph*> leftToRight(const TextLayout& layout) {
  std::vector<PlacedGlyph> placed = layout.glyphs;
  // Sorts a copy, as the layout is const; a stable sort keeps the layout's order for cells with
  // equal x.
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
  std::vector<const Glyph*> order;
  for (const PlacedGlyph& p : placed) order.push_back(p.glyph);
  return order;
}

TEST(TextLayout, RightToLeftTextIsWrittenInReadingOrderAndShownRightToLeftOnce) {
  TextSettings s;
  s.fontSize = 24;
  // Lays a word out alone and takes its first cell. The shared cache hands out the same pointer
  // when the word turns up in a longer text, which is what the comparisons below depend on.
  const auto cell = [&](std::string_view word) { return lay(word, s, 10000).glyphs.at(0).glyph; };
  const Glyph* hal = cell("\u0647\u0644");
  const Glyph* turid = cell("\u062A\u0631\u064A\u062F");
  const Glyph* level = cell("L");
  const Glyph* twelve1 = cell("1");
  const Glyph* twelve2 = cell("2");
  const Glyph* open = cell("(");
  const Glyph* close = cell(")");
  struct Case {
    const char* text;
    std::vector<const Glyph*> shown;
  };
  // The lists run from left to right on screen. In the bracket case the text reads hal, bracket,
  // turid, bracket, so the closing bracket ends up leftmost and, being mirrored, is shown with the
  // "(" glyph.
  const Case cases[] = {
      // The first word read stands at the right.
      {"\u0647\u0644 \u062A\u0631\u064A\u062F", {turid, hal}},
      // Digits and Latin inside Arabic keep their own order.
      {"\u0647\u0644 12", {twelve1, twelve2, hal}},
      {"\u0647\u0644 L1", {level, twelve1, hal}},
      // Brackets read right to left are mirrored.
      {"\u0647\u0644 (\u062A\u0631\u064A\u062F)", {open, turid, close, hal}},
      // Inside a left-to-right paragraph Arabic words still read right to left.
      {"L \u0647\u0644 \u062A\u0631\u064A\u062F", {level, turid, hal}},
  };
  for (const Case& c : cases) EXPECT_EQ(leftToRight(lay(c.text, s, 10000)), c.shown) << c.text;

  // Wrapped, the first words read stay on the first line.
  const float two = static_cast<float>(lay("\u0647\u0644 \u062A\u0631\u064A\u062F", s, 10000).bounds.w) + 4.0f;
  // The width takes two words and 4 spare pixels. Two letters, a space, four letters and a space
  // put the third word at code point 8, where the second line begins.
  const TextLayout wrapped = lay("\u0647\u0644 \u062A\u0631\u064A\u062F \u0647\u0644", s, two);
  ASSERT_EQ(wrapped.lineStarts, (std::vector<int>{0, 8}));
  ASSERT_EQ(wrapped.glyphs.size(), 3u);
  // Within a line the cells are stored from left to right, so the first word read, which stands at
  // the right, comes second.
  EXPECT_EQ(wrapped.glyphs[0].glyph, turid);
  EXPECT_EQ(wrapped.glyphs[1].glyph, hal);
  EXPECT_LT(wrapped.glyphs[1].y, wrapped.glyphs[2].y) << "the last word read goes to the second line";
}

TEST(TextLayout, ThaiWithoutSpacesWrapsBetweenItsWords) {
  TextSettings s;
  s.fontSize = 24;
  // "I love the Thai language a lot": five words, no spaces.
  const char* sentence = "\u0E09\u0E31\u0E19\u0E23\u0E31\u0E01\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E21\u0E32\u0E01";
  const TextLayout whole = lay(sentence, s, 10000);
  ASSERT_EQ(whole.lineCount(), 1);
  const TextLayout wrapped = lay(sentence, s, static_cast<float>(whole.bounds.w) * 0.45f);
  // Two lines of 45% hold at most 90% of the sentence, so a third is needed.
  EXPECT_GE(wrapped.lineCount(), 3);
  EXPECT_TRUE(wrapped.fits);
  // The words have 3, 3, 4, 3 and 3 code points. Which of them start a line depends on the font,
  // so each line start only has to be one of these.
  const std::vector<int> wordStarts{0, 3, 6, 10, 13};
  for (const int start : wrapped.lineStarts)
    EXPECT_NE(std::find(wordStarts.begin(), wordStarts.end(), start), wordStarts.end()) << start;
}

TEST(TextLayout, ShrinkToFitKeepsTheLettersInsideTheBoxAndLeavesFittingTextAlone) {
  TextSettings s;
  s.fontSize = 40;
  s.alignment = TextAnchor::MiddleCenter;
  s.shrinkToFit = true;
  // The box has ample room, so the size must stay at 40; this layout also gives the width that the
  // cases scale.
  const TextLayout roomy = lay("Options", s, 1000, 200);
  EXPECT_EQ(roomy.fontSize, 40);
  const float wide = static_cast<float>(roomy.bounds.w);
  const auto inside = [](const TextLayout& l, float w, float h) {
    // Half a pixel of slack, because box sides such as wide * 0.7f are not whole numbers.
    return l.bounds.x >= 0 && l.bounds.y >= 0 && l.bounds.x + l.bounds.w <= w + 0.5f && l.bounds.y + l.bounds.h <= h + 0.5f;
  };
  struct Case {
    const char* text;
    float width;
    float height;
  };
  const Case cases[] = {
      {"Options", wide * 0.7f, 60},  // too wide for one line, too low for two
      {"Options and more options", wide * 1.2f, 60},   // wraps, then too tall
      {"\u0627\u0644\u062E\u064A\u0627\u0631\u0627\u062A", 60, 200},  // Arabic too wide
  };
  for (const Case& c : cases) {
    const TextLayout shrunk = lay(c.text, s, c.width, c.height);
    EXPECT_LT(shrunk.fontSize, 40) << c.text;
    EXPECT_GE(shrunk.fontSize, 20) << c.text;
    // Shrinking goes no lower than half of the 40 asked for. Text still too big at 20 stays at
    // that size and may stick out, so the box is checked only above it.
    if (shrunk.fontSize > 20) {
      EXPECT_TRUE(inside(shrunk, c.width, c.height)) << c.text;
    }
  }
}

TEST(TextLayout, ALineTooLongForAnIntIsMeasuredWithoutOverflow) {
  TextSettings s;
  // A large size keeps the text short enough to build. With an advance of 1000, for example,
  // 2147483648 / 1000 + 2 gives 2147485 letters, whose sum of 2147485000 is just past the int
  // limit of 2147483647.
  s.fontSize = 1000;
  s.wrap = false;
  const int advance = lay("W", s, 10000).glyphs.at(0).glyph->advance;
  ASSERT_GT(advance, 0);
  // Enough glyphs that their advances sum past 2^31.
  const std::string text(static_cast<std::size_t>((1LL << 31) / advance + 2), 'W');
  const TextLayout line = lay(text, s, 1e6f);
  EXPECT_FALSE(line.fits);
  // A sum that had wrapped round could turn negative, which would show as a negative position or
  // width, or as a line that seems to fit.
  EXPECT_GE(line.bounds.x, 0);
  EXPECT_GT(line.bounds.w, 0);
}

TEST(TextRasteriser, ColoursGlyphsByTheirTags) {
  TextSettings s;
  s.fontSize = 30;
  s.colour = {1, 1, 1, 1};
  SDL_Surface* surface = TextRasteriser::compose(lay("<color=#FF0000>II</color>", s, 400));
  ASSERT_NE(surface, nullptr);
  int red = 0;
  int other = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      // The pitch is in bytes, hence the division by 4 to step in pixels. The top byte is alpha.
      const std::uint32_t p = static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
      // Faint edge pixels are left out, so that only the solid parts of the letters decide.
      if ((p >> 24) < 200) continue;
      ((p & 0x00FFFFFF) == 0xFF0000 ? red : other)++;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(other, 0);
  SDL_FreeSurface(surface);
  // Spaces leave nothing to draw and compose() then returns null, so callers must check before
  // using the surface.
  EXPECT_EQ(TextRasteriser::compose(lay("   ", s, 400)), nullptr);
}

// Returns the visible pixels as one list, empty when there is no surface. Rows are copied one at a
// time because the pitch may include padding, whose bytes would spoil a comparison.
std::vector<std::uint32_t> composed(const TextLayout& layout) {
  SDL_Surface* surface = TextRasteriser::compose(layout);
  if (!surface) return {};
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             y * surface->pitch);
    pixels.insert(pixels.end(), row, row + surface->w);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

TEST(TextRasteriser, APlainGlyphKeptAsCoverageComposesAsTheCellTheFontRendered) {
  const auto& chain = FontLibrary::shared().chain("");
  ASSERT_FALSE(chain.empty());
  const Glyph* cached = GlyphCache::shared().glyph(chain, U'g', 30, kFontNormal);
  ASSERT_NE(cached, nullptr);
  ASSERT_NE(cached->surface, nullptr);
  EXPECT_EQ(cached->surface->format->BytesPerPixel, 1) << "one byte a pixel";

  // Renders the same letter directly, on the expectation that the cache took it from the first
  // font of the chain; the width check below would catch many mismatches.
  TTF_Font* font = FontLibrary::shared().font(*chain.front(), 30, kFontNormal);
  ASSERT_NE(font, nullptr);
  // White, so that the colour in the result comes from the tint applied while composing.
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, U'g', SDL_Color{255, 255, 255, 255});
  ASSERT_NE(rendered, nullptr);
  // Copies the metrics and swaps only the surface. The cached surface is left alone, and the new
  // one is freed at the end of the test, after the last layout that points to it has been
  // composed.
  Glyph full = *cached;
  full.surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  ASSERT_NE(full.surface, nullptr);
  ASSERT_EQ(full.surface->w, cached->surface->w);

  TextLayout layout;
  // One tint is partly transparent and the other plain white. The second cell starts 9 pixels
  // along, so cells wider than that overlap and blending onto drawn pixels is compared too.
  layout.glyphs = {PlacedGlyph{cached, 0, 0, Rgba{0.2f, 0.6f, 1.0f, 0.8f}}, PlacedGlyph{cached, 9, 0, Rgba::white()}};
  layout.bounds = PixelRect{0, 0, full.surface->w + 9, full.surface->h};
  TextLayout reference = layout;
  for (PlacedGlyph& placed : reference.glyphs) placed.glyph = &full;
  const std::vector<std::uint32_t> pixels = composed(layout);
  // Needed because composed() gives an empty list when there is no surface, and two empty lists
  // would compare equal.
  EXPECT_FALSE(pixels.empty());
  EXPECT_EQ(pixels, composed(reference));
  SDL_FreeSurface(full.surface);
}

}  // namespace
}  // namespace carom
