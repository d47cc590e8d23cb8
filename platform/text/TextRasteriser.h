#pragma once

struct SDL_Surface;

namespace carom {

struct TextLayout;

// Draws a laid-out text into one straight-alpha ARGB8888 surface covering the layout's bounds, so a
// label that did not change is a single texture to draw.
class TextRasteriser {
 public:
  // The caller owns the surface; nullptr when the layout shows nothing.
  static SDL_Surface* compose(const TextLayout& layout);
};

}  // namespace carom
