/*
 * Draws the placed glyphs, in layout order, onto a transparent surface the size of the layout's
 * bounds, shifting each so that the bounds' top-left becomes pixel 0, 0. Each pixel is blended
 * here by hand, later glyphs going over earlier ones.
 */
#include "platform/text/TextRasteriser.h"

#include <SDL.h>

#include "platform/text/GlyphCache.h"
#include "platform/text/TextLayout.h"

namespace carom {
namespace {

// Straight-alpha "over", so glyph edges keep their colour on the transparent label.
void blend(const SDL_Surface* glyph, const Rgba& colour, bool keepColour, SDL_Surface* target, int dx, int dy) {
  // A glyph with colours of its own is multiplied by 255, which leaves them unchanged; the text's
  // alpha still fades it.
  const std::uint32_t tr = keepColour ? 255 : colour.red8();
  const std::uint32_t tg = keepColour ? 255 : colour.green8();
  const std::uint32_t tb = keepColour ? 255 : colour.blue8();
  const std::uint32_t ta = colour.alpha8();
  // A plain glyph is its coverage alone, white at that alpha.
  const bool coverage = glyph->format->BytesPerPixel == 1;
  for (int y = 0; y < glyph->h; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= target->h) continue;
    const auto* row = static_cast<const std::uint8_t*>(glyph->pixels) + y * glyph->pitch;
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + ty * target->pitch);
    for (int x = 0; x < glyph->w; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= target->w) continue;
      // Coverage is widened to a white ARGB pixel, so both glyph formats share the arithmetic
      // below.
      const std::uint32_t s =
          coverage ? (static_cast<std::uint32_t>(row[x]) << 24) | 0xFFFFFFu : reinterpret_cast<const std::uint32_t*>(row)[x];
      const std::uint32_t sa = ((s >> 24) * ta) / 255;
      // Besides saving work, this keeps oa above zero for the division in mix.
      if (sa == 0) continue;
      const std::uint32_t sr = ((s >> 16) & 0xFF) * tr / 255;
      const std::uint32_t sg = ((s >> 8) & 0xFF) * tg / 255;
      const std::uint32_t sb = (s & 0xFF) * tb / 255;
      const std::uint32_t d = dst[tx];
      const std::uint32_t da = d >> 24;
      const std::uint32_t keep = da * (255 - sa) / 255;
      const std::uint32_t oa = sa + keep;
      // Each colour is weighted by the alpha it contributes. With sa 128 over an opaque pixel,
      // keep is 127 and oa 255, so red 255 over 0 gives 128. Over an empty pixel keep is 0 and the
      // glyph's colour stays undiluted.
      const auto mix = [&](std::uint32_t sc, std::uint32_t dc) { return (sc * sa + dc * keep) / oa; };
      dst[tx] = (oa << 24) | (mix(sr, (d >> 16) & 0xFF) << 16) | (mix(sg, (d >> 8) & 0xFF) << 8) | mix(sb, d & 0xFF);
    }
  }
}

}  // namespace

SDL_Surface* TextRasteriser::compose(const TextLayout& layout) {
  if (layout.glyphs.empty() || layout.bounds.w <= 0 || layout.bounds.h <= 0) return nullptr;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, layout.bounds.w, layout.bounds.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0);
  for (const PlacedGlyph& placed : layout.glyphs) {
    blend(placed.glyph->surface, placed.colour, placed.glyph->colour, target, placed.x - layout.bounds.x,
          placed.y - layout.bounds.y);
  }
  return target;
}

}  // namespace carom
