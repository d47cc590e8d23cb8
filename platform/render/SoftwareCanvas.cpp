/*
 * Keeps a premultiplied picture and, for each tile, the area drawn on, so output and clearing cost
 * only what was touched. A painter calls begin, writes pixels through row and marks them with
 * touch; a pixel outside the marked areas is neither laid out nor cleared. flush, layOver and
 * forgetDrawn go through takeDrawn, which hands over runs of tiles and resets the record as it
 * goes. takeDrawnTiles gives the record away and leaves the pixels alone.
 */
#include "platform/render/SoftwareCanvas.h"

#include <algorithm>
#include <array>
#include <utility>

namespace carom {

const std::array<std::uint32_t, 256> SoftwareCanvas::kUndoAlpha = [] {
  std::array<std::uint32_t, 256> undo{};
  // Rounded to nearest. Alpha 128 gives 130560, and straight() then turns a channel of 64 into (64
  // * 130560 + 32768) >> 16 = 128. Entry 0 stays 0, as straight() returns before using it.
  for (std::uint32_t a = 1; a < 256; ++a) undo[a] = (255u * 65536u + a / 2) / a;
  return undo;
}();

bool SoftwareCanvas::begin(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return begin(width, height);
}

bool SoftwareCanvas::begin(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // The same size keeps the pixels and the record of what was drawn, so painting can go on between
  // flushes.
  if (width == width_ && height == height_) return true;
  // The canvas is all clear here, so a new row length reads it as clear too.
  width_ = width;
  height_ = height;
  const std::size_t area = static_cast<std::size_t>(width) * height;
  if (pixels_.size() < area) pixels_.resize(area, 0u);
  // Rounded up, so a partly filled last tile counts: a width of 100 gives 2 columns of 64.
  columns_ = (width + kTile - 1) / kTile;
  tiles_.assign(static_cast<std::size_t>(columns_) * ((height + kTile - 1) / kTile), Dirty{});
  firstTileRow_ = INT_MAX;
  lastTileRow_ = INT_MIN;
  return true;
}

// Clips the area to the canvas, then widens the record of each tile it crosses by the part inside
// that tile. Columns 60..70 become 60..63 in tile 0 and 64..70 in tile 1.
void SoftwareCanvas::touch(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int tileRow = y0 / kTile; tileRow <= y1 / kTile; ++tileRow) {
    Dirty* tiles = &tiles_[static_cast<std::size_t>(tileRow) * columns_];
    const int top = std::max(y0, tileRow * kTile);
    const int bottom = std::min(y1, tileRow * kTile + kTile - 1);
    for (int column = x0 / kTile; column <= x1 / kTile; ++column) {
      Dirty& tile = tiles[column];
      tile.x0 = std::min(tile.x0, std::max(x0, column * kTile));
      tile.x1 = std::max(tile.x1, std::min(x1, column * kTile + kTile - 1));
      tile.y0 = std::min(tile.y0, top);
      tile.y1 = std::max(tile.y1, bottom);
    }
  }
  firstTileRow_ = std::min(firstTileRow_, y0 / kTile);
  lastTileRow_ = std::max(lastTileRow_, y1 / kTile);
}

template <typename Visit>
void SoftwareCanvas::takeDrawn(Visit visit) {
  if (!dirty()) return;
  for (int tileRow = firstTileRow_; tileRow <= lastTileRow_; ++tileRow) {
    Dirty* tiles = &tiles_[static_cast<std::size_t>(tileRow) * columns_];
    // Each tile is emptied as it is read. Runs join across columns but not across tile rows, so an
    // area is at most kTile pixels high.
    forEachRun(columns_, [tiles](int column) { return std::exchange(tiles[column], Dirty{}); }, visit);
  }
  firstTileRow_ = INT_MAX;
  lastTileRow_ = INT_MIN;
}

void SoftwareCanvas::takeDrawnTiles(std::vector<Dirty>& tiles) {
  // The caller's old vector becomes the new record, so passing the same one each time reuses its
  // storage.
  tiles.swap(tiles_);
  tiles_.assign(tiles.size(), Dirty{});
  firstTileRow_ = INT_MAX;
  lastTileRow_ = INT_MIN;
}

void SoftwareCanvas::flush(SDL_Renderer* renderer) {
  if (!dirty()) return;
  // One row of tiles at a time goes through the band.
  SDL_Texture* band = band_.ensure(renderer, width_, SDL_BLENDMODE_BLEND);
  takeDrawn([&](const Dirty& area) { copy(renderer, band, area); });
}

void SoftwareCanvas::layOver(SoftwareCanvas& below, int x, int y) {
  takeDrawn([&](const Dirty& area) {
    // Only what lands on the canvas below is laid; all of the area is cleared.
    const int x0 = std::max(area.x0, -x);
    const int x1 = std::min(area.x1, below.width_ - 1 - x);
    for (int row = area.y0; row <= area.y1; ++row) {
      std::uint32_t* pixels = this->row(row);
      const int belowRow = row + y;
      if (x0 <= x1 && belowRow >= 0 && belowRow < below.height_) {
        blendSpan(below.row(belowRow) + x0 + x, pixels + x0, x1 - x0 + 1);
      }
      std::fill(pixels + area.x0, pixels + area.x1 + 1, 0u);
    }
    // touch clips the rows and ignores an empty column range, so an area wholly off the canvas
    // below marks nothing.
    below.touch(x0 + x, area.y0 + y, x1 + x, area.y1 + y);
  });
}

void SoftwareCanvas::forgetDrawn() {
  takeDrawn([](const Dirty&) {});
}

void SoftwareCanvas::copy(SDL_Renderer* renderer, SDL_Texture* texture, const Dirty& area) {
  const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0 + 1, area.y1 - area.y0 + 1};
  // The band takes the area straight from the canvas, back in straight alpha, as it is cleared:
  // one pass over its pixels. SDL finishes the copies queued from the band before it is locked.
  const SDL_Rect band{0, 0, rect.w, rect.h};
  void* locked = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, &band, &locked, &pitch) != 0) {
    // The tiles are already forgotten here, so the pixels must be cleared even though they are not
    // shown, or they would mix into later draws.
    for (int y = area.y0; y <= area.y1; ++y) std::fill(row(y) + area.x0, row(y) + area.x1 + 1, 0u);
    return;
  }
  for (int y = area.y0; y <= area.y1; ++y) {
    std::uint32_t* pixel = row(y) + area.x0;
    // The pitch is in bytes and may exceed the row's own width, so rows are stepped in bytes
    // before the cast.
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + (y - area.y0) * pitch);
    for (int x = 0; x < rect.w; ++x) {
      out[x] = straight(pixel[x]);
      pixel[x] = 0;
    }
  }
  SDL_UnlockTexture(texture);
  SDL_RenderCopy(renderer, texture, &band, &rect);
  ++copies_;
}

void SoftwareCanvas::release() { band_.release(); }

}  // namespace carom
