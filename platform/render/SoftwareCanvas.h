#pragma once

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/render/PixelLanes.h"
#include "platform/render/TileBandTexture.h"

namespace carom {

// A scratch picture the size of the renderer's target that the software painters draw into
// (ARGB premultiplied by alpha, so laying one colour over another needs no division; clear
// between flushes). Pictures laid over one another here and then over
// the frame come out as if each had been blended onto the frame in turn, so painted draws need no
// copy of their own: flush() hands SDL only the tiles that were drawn on, a row of neighbouring
// tiles as one copy, and clears them. Its texture is released by release() before the renderer goes.
class SoftwareCanvas {
 public:
  static constexpr int kTile = 64;

  SoftwareCanvas() = default;
  ~SoftwareCanvas() { release(); }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // Takes the size of the renderer's current target; false when there is nothing to draw on.
  bool begin(SDL_Renderer* renderer);
  // Takes a size of its own (a part of the frame painted under a clip); false when it is empty.
  bool begin(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* row(int y) { return &pixels_[static_cast<std::size_t>(y) * width_]; }
  // Asks the processor for count pixels of a row from column first, ahead of laying them.
  void prefetch(int y, int first, int count) { prefetch(row(y) + first, count); }
  static void prefetch(const std::uint32_t* pixels, int count) {
    constexpr int kPixelsPerLine = 16;
    for (int at = 0; at < count; at += kPixelsPerLine) __builtin_prefetch(pixels + at, 1);
    __builtin_prefetch(pixels + count - 1, 1);
  }
  // Pixels in x0..x1, y0..y1 may have been drawn on (a painter marks what a shape covers at most).
  void touch(int x0, int y0, int x1, int y1);
  bool dirty() const { return firstTileRow_ <= lastTileRow_; }
  // An area drawn on, corners included.
  struct Dirty {
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
    bool empty() const { return x0 > x1; }
    Dirty joined(const Dirty& other) const {
      return {std::min(x0, other.x0), std::max(x1, other.x1), std::min(y0, other.y0), std::max(y1, other.y1)};
    }
    static Dirty of(const SDL_Rect& r) { return {r.x, r.x + r.w - 1, r.y, r.y + r.h - 1}; }
    SDL_Rect rect() const { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }
  };
  // Calls visit with each run of neighbouring areas in a row of `columns` tiles, joined into one;
  // areaAt(column) gives a tile's area, empty where a run breaks.
  template <typename AreaAt, typename Visit>
  static void forEachRun(int columns, AreaAt areaAt, Visit visit) {
    Dirty run;
    for (int column = 0; column <= columns; ++column) {
      const Dirty area = column < columns ? areaAt(column) : Dirty{};
      if (!area.empty()) {
        run = run.joined(area);
        continue;
      }
      if (run.empty()) continue;
      visit(run);
      run = Dirty{};
    }
  }
  // Hands over the area drawn on in each tile (tile rows from the top, kTile pixels square) and
  // forgets it.
  void takeDrawnTiles(std::vector<Dirty>& tiles);
  // Lays what was drawn over the renderer's target, under its clip, and clears it.
  void flush(SDL_Renderer* renderer);
  // Lays what was drawn over another canvas with this one's top-left at x, y, and clears it.
  void layOver(SoftwareCanvas& below, int x, int y);
  // Forgets what was drawn without clearing it (a canvas that is the frame keeps every pixel).
  void forgetDrawn();
  void release();
  // Copies handed to SDL since the canvas was made.
  std::size_t copies() const { return copies_; }

  // Pixels a painter gathers at a time before laying them down.
  static constexpr int kSpan = 256;
  // Lays ARGB colours, premultiplied by their alpha, over pixels of a row, four at a time.
  static void blendSpan(std::uint32_t* pixels, const std::uint32_t* colours, int count) {
    PixelLanes::forEach(count, [&](int at, int n) {
      PixelLanes::store(pixels + at,
                        PixelLanes::over(PixelLanes::load(pixels + at, n), PixelLanes::load(colours + at, n)), n);
    });
  }
  // Each channel of premultiplied colours scaled by factor / 255 (a fade of white).
  static void fadeSpan(std::uint32_t* colours, int count, std::uint32_t factor) {
    const PixelLanes::Pixels by = PixelLanes::Pixels{} + factor;
    PixelLanes::forEach(count, [&](int at, int n) {
      PixelLanes::store(colours + at, PixelLanes::scaled(PixelLanes::load(colours + at, n), by), n);
    });
  }
  // An RGB colour premultiplied by an alpha, with that alpha; without branches.
  static std::uint32_t premultipliedBy(std::uint32_t alpha, std::uint32_t rgb) {
    return (alpha << 24) | (scaled(rgb, alpha) & 0x00FFFFFFu);
  }
  // A straight-alpha ARGB colour, premultiplied.
  static std::uint32_t premultiplied(std::uint32_t argb) { return premultipliedBy(argb >> 24, argb & 0x00FFFFFFu); }
  // A premultiplied ARGB colour back in straight alpha, as SDL blends it.
  static std::uint32_t straight(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0 || alpha == 255) return argb;
    const std::uint32_t undo = kUndoAlpha[alpha];
    const auto channel = [undo](std::uint32_t c) { return std::min(255u, (c * undo + 32768u) >> 16); };
    return (alpha << 24) | (channel((argb >> 16) & 0xFFu) << 16) | (channel((argb >> 8) & 0xFFu) << 8) |
           channel(argb & 0xFFu);
  }

 private:
  // 255 / alpha in 16.16 fixed point.
  static const std::array<std::uint32_t, 256> kUndoAlpha;
  // Every channel times factor / 255, two channels at a time, each divided by 255 in its lane.
  static std::uint32_t scaled(std::uint32_t argb, std::uint32_t factor) {
    const auto lanes = [factor](std::uint32_t pair) {
      pair *= factor;
      return ((pair + 0x00800080u + ((pair >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return lanes(argb & 0x00FF00FFu) | (lanes((argb >> 8) & 0x00FF00FFu) << 8);
  }

  // Calls visit with each area drawn on (a row of neighbouring tiles as one) and forgets them.
  template <typename Visit>
  void takeDrawn(Visit visit);
  // Hands an area to SDL in straight alpha, which SDL blends, and clears it.
  void copy(SDL_Renderer* renderer, SDL_Texture* texture, const Dirty& area);

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<Dirty> tiles_;
  int firstTileRow_ = INT_MAX;
  int lastTileRow_ = INT_MIN;
  TileBandTexture band_;
  std::size_t copies_ = 0;
};

}  // namespace carom
