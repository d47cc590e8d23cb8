#include "platform/render/SoftwareCanvas.h"

#include <algorithm>
#include <array>

namespace carom {

bool SoftwareCanvas::begin(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (width <= 0 || height <= 0) return false;
  if (width == width_ && height == height_) return true;
  // The canvas is all clear here, so a new row length reads it as clear too.
  width_ = width;
  height_ = height;
  const std::size_t area = static_cast<std::size_t>(width) * height;
  if (pixels_.size() < area) pixels_.resize(area, 0u);
  columns_ = (width + kTile - 1) / kTile;
  tiles_.assign(static_cast<std::size_t>(columns_) * ((height + kTile - 1) / kTile), Dirty{});
  return true;
}

void SoftwareCanvas::touch(int y, int first, int last) {
  const int tileRow = y / kTile;
  Dirty* tiles = &tiles_[static_cast<std::size_t>(tileRow) * columns_];
  for (int column = first / kTile; column <= last / kTile; ++column) {
    Dirty& tile = tiles[column];
    tile.x0 = std::min(tile.x0, std::max(first, column * kTile));
    tile.x1 = std::max(tile.x1, std::min(last, column * kTile + kTile - 1));
    tile.y0 = std::min(tile.y0, y);
    tile.y1 = std::max(tile.y1, y);
  }
  firstTileRow_ = std::min(firstTileRow_, tileRow);
  lastTileRow_ = std::max(lastTileRow_, tileRow);
}

void SoftwareCanvas::flush(SDL_Renderer* renderer) {
  if (!dirty()) return;
  const bool ready = ensureTexture(renderer);
  for (int tileRow = firstTileRow_; tileRow <= lastTileRow_; ++tileRow) {
    Dirty* tiles = &tiles_[static_cast<std::size_t>(tileRow) * columns_];
    Dirty run;
    for (int column = 0; column <= columns_; ++column) {
      if (column < columns_ && !tiles[column].empty()) {
        const Dirty& tile = tiles[column];
        run = {std::min(run.x0, tile.x0), std::max(run.x1, tile.x1), std::min(run.y0, tile.y0),
               std::max(run.y1, tile.y1)};
        tiles[column] = Dirty{};
        continue;
      }
      if (run.empty()) continue;
      if (ready) copy(renderer, run);
      for (int y = run.y0; y <= run.y1; ++y) std::fill(row(y) + run.x0, row(y) + run.x1 + 1, 0u);
      run = Dirty{};
    }
  }
  firstTileRow_ = INT_MAX;
  lastTileRow_ = INT_MIN;
}

void SoftwareCanvas::copy(SDL_Renderer* renderer, const Dirty& area) {
  // 255 / alpha in 16.16 fixed point.
  static const std::array<std::uint32_t, 256> kUndo = [] {
    std::array<std::uint32_t, 256> undo{};
    for (std::uint32_t a = 1; a < 256; ++a) undo[a] = (255u * 65536u + a / 2) / a;
    return undo;
  }();
  for (int y = area.y0; y <= area.y1; ++y) {
    std::uint32_t* pixel = row(y) + area.x0;
    for (int x = area.x0; x <= area.x1; ++x, ++pixel) {
      const std::uint32_t alpha = *pixel >> 24;
      if (alpha == 0 || alpha == 255) continue;
      const std::uint32_t undo = kUndo[alpha];
      const auto channel = [undo](std::uint32_t c) { return std::min(255u, (c * undo + 32768u) >> 16); };
      *pixel = (alpha << 24) | (channel((*pixel >> 16) & 0xFFu) << 16) | (channel((*pixel >> 8) & 0xFFu) << 8) |
               channel(*pixel & 0xFFu);
    }
  }
  const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0 + 1, area.y1 - area.y0 + 1};
  SDL_UpdateTexture(texture_, &rect, row(area.y0) + area.x0, width_ * 4);
  SDL_RenderCopy(renderer, texture_, &rect, &rect);
  ++copies_;
}

bool SoftwareCanvas::ensureTexture(SDL_Renderer* renderer) {
  if (texture_ && width_ <= textureWidth_ && height_ <= textureHeight_) return true;
  release();
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  textureWidth_ = width_;
  textureHeight_ = height_;
  return true;
}

void SoftwareCanvas::release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
}

}  // namespace carom
