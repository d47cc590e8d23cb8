#pragma once

#include <SDL_pixels.h>

#include <cstdint>

namespace carom {

// How the texels under the rows of a turned or sheared quad lie in a picture: 16.16 coordinates
// stepping by du, dv a pixel, every one of them inside the picture.
struct TexelTrack {
  const std::uint32_t* texels;
  int width;
  std::uint32_t du, dv;
};

// A row of count pixels laid along a track, from the texel at 16.16 coordinates u, v.
struct TrackRow {
  std::uint32_t* pixels;
  std::uint32_t u, v;
  int count;
};

// Lays a quad's texels over the software canvas under the quad's colour, as SDL modulates a texture
// by a colour on premultiplied texels: each channel by its tint and the tint's alpha. Picks the
// cheapest loop the colour and the picture allow: an opaque picture under an opaque white is a plain
// copy, under plain white only a blend.
class QuadTint {
 public:
  QuadTint(SDL_Color tint, bool opaquePicture);
  // Lays count texels over the pixels of a row.
  void lay(std::uint32_t* pixels, const std::uint32_t* texels, int count) const;
  // Lays the texels of a texel row at the given columns (none: the next count texels), one to a
  // pixel, straight from the row.
  void layGathered(std::uint32_t* pixels, const std::uint32_t* texelRow, const int* columns, int count) const;
  // Lays the texels under each of count rows along the track, one to a pixel.
  void layWalked(const TexelTrack& track, const TrackRow* rows, int count) const;
  // Lays count texels of each texel row over its pixel row, at the same columns of every texel row
  // (none: the next count texels).
  void layRows(std::uint32_t* const* pixelRows, const std::uint32_t* const* texelRows, int rows, const int* columns,
               int count) const;

 private:
  enum class Loop { copy, blend, tintedCopy, tintedBlend };
  bool tinted() const { return loop_ == Loop::tintedCopy || loop_ == Loop::tintedBlend; }
  bool blended() const { return loop_ == Loop::blend || loop_ == Loop::tintedBlend; }
  Loop loop_;
  // The tint premultiplied by its alpha, per lane: blue and red, green and alpha.
  std::uint32_t low_ = 0;
  std::uint32_t high_ = 0;
};

}  // namespace carom
