#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace carom {

struct FontFace;
class FontLibrary;

// One rendered glyph: a cell one line high, its baseline at `ascent` from the top, advancing the pen
// by `advance` pixels. Plain glyphs are white (tinted when composed) and keep only their coverage,
// one byte a pixel (INDEX8, the palette white at every alpha); colour glyphs (emoji) are
// straight-alpha ARGB8888.
struct Glyph {
  SDL_Surface* surface = nullptr;
  int advance = 0;
  int ascent = 0;
  int height = 0;
  bool colour = false;
};

// Rendered glyphs by face, pixel size, style and code point; each is rendered once. The face is
// the first of the chain that has the code point (the chain's first face draws the missing-glyph
// box otherwise). Owns its surfaces.
class GlyphCache {
 public:
  explicit GlyphCache(FontLibrary& fonts) : fonts_(fonts) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  static GlyphCache& shared();

  // nullptr when the chain is empty or no face can render anything.
  const Glyph* glyph(const std::vector<const FontFace*>& chain, char32_t codePoint, int pixelSize, int style);
  // A run of one shaped script (ShapedScript) in reading order, shaped by HarfBuzz as a whole and
  // drawn as one cell in display order (so a right-to-left run reads from its cell's right edge).
  // The face is the chain's first that has the run's first code point.
  const Glyph* shapedRun(const std::vector<const FontFace*>& chain, std::u32string_view run, std::string_view script,
                         bool rightToLeft, int pixelSize, int style);
  // Line metrics of the chain's first face at this size: height and ascent in pixels.
  std::pair<int, int> lineMetrics(const std::vector<const FontFace*>& chain, int pixelSize, int style);

  std::size_t size() const { return glyphs_.size(); }
  std::size_t renders() const { return renders_; }

 private:
  const FontFace* faceFor(const std::vector<const FontFace*>& chain, char32_t codePoint, int pixelSize, int style);
  Glyph render(const FontFace& face, char32_t codePoint, int pixelSize, int style);
  Glyph renderRun(const FontFace& face, std::u32string_view run, std::string_view script, bool rightToLeft,
                  int pixelSize, int style);

  FontLibrary& fonts_;
  std::map<std::tuple<const FontFace*, char32_t, int, int>, Glyph> glyphs_;
  std::map<std::tuple<const FontFace*, std::u32string, int, int>, Glyph, std::less<>> runs_;
  std::map<std::tuple<const FontFace*, char32_t>, bool> provided_;
  std::size_t renders_ = 0;
};

}  // namespace carom
