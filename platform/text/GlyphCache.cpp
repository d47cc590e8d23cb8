/*
 * Renders glyphs and shaped runs through SDL_ttf and keeps the finished cells in maps. A lookup
 * first picks a face from the chain, then renders on a miss. The result is stored even when it has
 * no surface, so a failure is not tried again. Entries are not removed while the cache lives, and
 * map nodes stay put, so returned pointers last as long as the cache. Fonts are borrowed from the
 * FontLibrary, which must outlive it.
 */
#include "platform/text/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>

#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace carom {
namespace {

// Colour emoji strikes are drawn this much taller than the text size, as text faces' lines are.
constexpr float kFixedFaceLineRatio = 1.2f;

// Takes over the surface: it is freed whether or not the conversion works, so callers must keep
// only the result, which is null on failure.
SDL_Surface* toArgb(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// White at every alpha, shared by all coverage cells.
SDL_Palette* coveragePalette() {
  // Each cell's surface holds its own reference to the palette. If allocation fails, the null is
  // kept and cells stay ARGB.
  static SDL_Palette* palette = [] {
    SDL_Palette* made = SDL_AllocPalette(256);
    if (!made) return made;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{255, 255, 255, static_cast<Uint8>(i)};
    SDL_SetPaletteColors(made, colours, 0, 256);
    return made;
  }();
  return palette;
}

// A quarter of the memory for a white ARGB8888 cell: its alpha alone. A cell with any other colour
// stays as it is.
SDL_Surface* toCoverage(SDL_Surface* argb) {
  if (!argb) return nullptr;
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond the width.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      // Fully transparent pixels may have any colour, since only their alpha would show.
      // 0x80FFFFFF passes, while 0x80FF0000 keeps the whole cell in ARGB.
      if ((row[x] >> 24) != 0 && (row[x] & 0xFFFFFFu) != 0xFFFFFFu) return argb;
    }
  }
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 8, SDL_PIXELFORMAT_INDEX8);
  // On failure the caller still gets a usable cell, the larger ARGB one, and owns it as before.
  if (!cell || !coveragePalette() || SDL_SetSurfacePalette(cell, coveragePalette()) != 0) {
    if (cell) SDL_FreeSurface(cell);
    return argb;
  }
  for (int y = 0; y < argb->h; ++y) {
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    auto* to = static_cast<std::uint8_t*>(cell->pixels) + y * cell->pitch;
    // The alpha serves directly as the palette index: 0x80FFFFFF becomes 0x80, which the palette
    // shows as white at alpha 128.
    for (int x = 0; x < argb->w; ++x) to[x] = static_cast<std::uint8_t>(from[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return cell;
}

}  // namespace

GlyphCache::~GlyphCache() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.surface) SDL_FreeSurface(glyph.surface);
  }
  for (auto& [key, glyph] : runs_) {
    if (glyph.surface) SDL_FreeSurface(glyph.surface);
  }
}

GlyphCache& GlyphCache::shared() {
  // Asking for the FontLibrary here finishes its construction before the cache's, so at exit it is
  // destroyed after the cache.
  static GlyphCache cache(FontLibrary::shared());
  return cache;
}

const FontFace* GlyphCache::faceFor(const std::vector<const FontFace*>& chain, char32_t codePoint, int pixelSize,
                                    int style) {
  for (const FontFace* face : chain) {
    // Size and style are left out of the key: the first answer for a face and code point serves
    // every later size.
    const auto key = std::make_tuple(face, codePoint);
    auto found = provided_.find(key);
    if (found == provided_.end()) {
      TTF_Font* font = fonts_.font(*face, pixelSize, style);
      found = provided_.emplace(key, font && TTF_GlyphIsProvided32(font, codePoint) != 0).first;
    }
    if (found->second) return face;
  }
  // No face has the code point, so the first one draws its missing-glyph box.
  return chain.empty() ? nullptr : chain.front();
}

const Glyph* GlyphCache::glyph(const std::vector<const FontFace*>& chain, char32_t codePoint, int pixelSize,
                               int style) {
  const FontFace* face = faceFor(chain, codePoint, pixelSize, style);
  if (!face) return nullptr;
  const auto key = std::make_tuple(face, codePoint, pixelSize, style);
  auto found = glyphs_.find(key);
  if (found == glyphs_.end()) found = glyphs_.emplace(key, render(*face, codePoint, pixelSize, style)).first;
  return &found->second;
}

const Glyph* GlyphCache::shapedRun(const std::vector<const FontFace*>& chain, std::u32string_view run,
                                   std::string_view script, bool rightToLeft, int pixelSize, int style) {
  if (run.empty()) return nullptr;
  const FontFace* face = faceFor(chain, run.front(), pixelSize, style);
  if (!face) return nullptr;
  // The key owns a copy of the run, since the view may end with the call.
  auto key = std::make_tuple(face, std::u32string(run), pixelSize, style);
  auto found = runs_.find(key);
  if (found == runs_.end()) {
    found = runs_.emplace(std::move(key), renderRun(*face, run, script, rightToLeft, pixelSize, style)).first;
  }
  return &found->second;
}

std::pair<int, int> GlyphCache::lineMetrics(const std::vector<const FontFace*>& chain, int pixelSize, int style) {
  TTF_Font* font = chain.empty() ? nullptr : fonts_.font(*chain.front(), pixelSize, style);
  // Without a font the line is one text size high with its baseline at the bottom: size 20 gives
  // 20 and 20.
  if (!font) return {pixelSize, pixelSize};
  return {TTF_FontHeight(font), TTF_FontAscent(font)};
}

Glyph GlyphCache::render(const FontFace& face, char32_t codePoint, int pixelSize, int style) {
  // Counts attempts, including those that end without a font.
  ++renders_;
  Glyph glyph;
  TTF_Font* font = fonts_.font(face, pixelSize, style);
  if (!font) return glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
  glyph.advance = advance;
  glyph.ascent = TTF_FontAscent(font);
  glyph.height = TTF_FontHeight(font);
  glyph.colour = face.colour;
  // Blanks, among them the ideographic space U+3000, advance the pen but get no surface, so users
  // of a glyph must expect null.
  const bool blank = codePoint == U' ' || codePoint == U'\t' || codePoint == U'\u3000';
  if (!blank) glyph.surface = toArgb(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));

  if (!face.scalable && glyph.height > 0) {
    // A fixed strike is scaled once here, so composing a line never stretches.
    const float scale = kFixedFaceLineRatio * static_cast<float>(pixelSize) / static_cast<float>(glyph.height);
    // Metrics and picture share one scale so the baseline still fits. A strike 128 high with
    // ascent 96, at text size 20, scales by 1.2 * 20 / 128 = 0.1875 to height 24 and ascent 18.
    glyph.advance = static_cast<int>(std::lround(glyph.advance * scale));
    glyph.ascent = static_cast<int>(std::lround(glyph.ascent * scale));
    glyph.height = static_cast<int>(std::lround(glyph.height * scale));
    if (glyph.surface) {
      // Rounding could give zero for a thin glyph, so each side keeps at least one pixel.
      const int w = std::max(1, static_cast<int>(std::lround(glyph.surface->w * scale)));
      const int h = std::max(1, static_cast<int>(std::lround(glyph.surface->h * scale)));
      SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      // The stretch needs two 32-bit surfaces of the same format, which toArgb has ensured. The
      // old surface is freed only once the stretch has worked.
      if (small && SDL_SoftStretchLinear(glyph.surface, nullptr, small, nullptr) == 0) {
        SDL_FreeSurface(glyph.surface);
        glyph.surface = small;
      } else if (small) {
        SDL_FreeSurface(small);
      }
    }
  }
  // Comes after scaling, because the stretch cannot work on one-byte INDEX8 cells.
  if (!glyph.colour) glyph.surface = toCoverage(glyph.surface);
  return glyph;
}

Glyph GlyphCache::renderRun(const FontFace& face, std::u32string_view run, std::string_view script, bool rightToLeft,
                            int pixelSize, int style) {
  ++renders_;
  Glyph glyph;
  TTF_Font* font = fonts_.font(face, pixelSize, style);
  if (!font) return glyph;
  std::string utf8;
  for (const char32_t c : run) Utf8::append(utf8, c);
  // The open font is shared with glyph-by-glyph drawing, so the run's shaping settings are put back.
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  // The script is a four-letter ISO 15924 code, and the temporary string gives it the terminating
  // null that a view lacks.
  TTF_SetFontScriptName(font, std::string(script).c_str());
  int width = 0, height = 0;
  // Measured after direction and script are set, since shaping changes the width.
  TTF_SizeUTF8(font, utf8.c_str(), &width, &height);
  glyph.surface = toArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!face.colour) glyph.surface = toCoverage(glyph.surface);
  // Resetting must wait until the run is rendered, and no return may come between setting and
  // resetting, or later single glyphs would inherit the run's settings.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, "Zzzz");
  // The pen moves by the width of the whole shaped run, not by a sum of single advances, which
  // would miss joins and ligatures.
  glyph.advance = width;
  glyph.ascent = TTF_FontAscent(font);
  glyph.height = TTF_FontHeight(font);
  glyph.colour = face.colour;
  return glyph;
}

}  // namespace carom
