#include "platform/render/SoftwareFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SoftwareRectanglePainter.h"

namespace carom {

bool SoftwareFrame::begin(SDL_Renderer* renderer, SDL_Color clear) {
  // A frame left unpresented is in the canvas but not in SDL's target.
  if (active_) {
    presented_ = nullptr;
    kept_ = false;
    backdropKept_ = false;
  }
  active_ = false;
  backdropFrame_ = false;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (width != frame_.width() || height != frame_.height()) {
    kept_ = false;
    backdropKept_ = false;
  }
  frame_.forgetDrawn();
  if (!frame_.begin(width, height)) return false;
  target_ = SDL_GetRenderTarget(renderer);
  clear_ = clear;
  clearPending_ = true;
  constexpr int kTile = SoftwareCanvas::kTile;
  columns_ = (width + kTile - 1) / kTile;
  tileRows_ = (height + kTile - 1) / kTile;
  handed_.assign(static_cast<std::size_t>(columns_) * tileRows_, 0);
  anyHanded_ = false;
  layered_ = false;
  offset_ = {0, 0};
  clip_ = {0, 0, width, height};
  active_ = true;
  return true;
}

void SoftwareFrame::clearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  const std::uint32_t colour =
      0xFF000000u | (std::uint32_t{clear_.r} << 16) | (std::uint32_t{clear_.g} << 8) | std::uint32_t{clear_.b};
  // The last frame presented left the canvas all in its colour.
  clearedWhole_ = !kept_ || colour != keptColour_;
  keptColour_ = colour;
  if (clearedWhole_) std::fill(frame_.row(0), frame_.row(0) + static_cast<std::size_t>(width()) * height(), colour);
}

void SoftwareFrame::fillBackground(SDL_Renderer* renderer, const SDL_FRect& area, SDL_Color colour) {
  // A background over the whole frame takes the place of the clear, in the pixels SDL would fill.
  const bool whole = std::isfinite(area.x) && std::isfinite(area.y) && area.x < 1.0f && area.y < 1.0f &&
                     area.w < 1e7f && area.h < 1e7f &&
                     static_cast<int>(area.x) + static_cast<int>(area.w) >= width() &&
                     static_cast<int>(area.y) + static_cast<int>(area.h) >= height();
  if (clearPending_ && whole) {
    clear_ = colour;
    return;
  }
  SoftwareRectanglePainter::fill(paintTarget(renderer), area, colour, true);
}

void SoftwareFrame::paintUpright(SDL_Renderer* renderer, const TexturePicture& picture, const SDL_Rect& source,
                                 const SDL_FRect& target, int flip, SDL_Color colour, bool replace) {
  const bool backdrop = clearPending_ && !layered_ && SoftwareRectanglePainter::laysOpaque(picture, colour, replace) &&
                        SoftwareRectanglePainter::coversCanvas(frame_, target);
  if (!backdrop) {
    SoftwareRectanglePainter::paint(paintTarget(renderer), picture, source, target, flip, colour, replace);
    return;
  }
  // It hides the clear, so the frame need not be cleared.
  clearPending_ = false;
  backdropFrame_ = true;
  const Backdrop art{picture.serial, source, target, flip, colour, replace};
  clearedWhole_ = !backdropKept_ || !sameBackdrop(art, backdrop_);
  if (clearedWhole_) {
    SoftwareRectanglePainter::paint(frame_, picture, source, target, flip, colour, replace);
    backdrop_ = art;
  } else {
    restoreBackdrop(picture);
  }
  // Only what lies over the backdrop is this frame's own drawing.
  frame_.forgetDrawn();
}

bool SoftwareFrame::sameBackdrop(const Backdrop& a, const Backdrop& b) {
  return a.picture == b.picture && SDL_RectEquals(&a.source, &b.source) && a.target.x == b.target.x &&
         a.target.y == b.target.y && a.target.w == b.target.w && a.target.h == b.target.h && a.flip == b.flip &&
         a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b &&
         a.colour.a == b.colour.a && a.replace == b.replace;
}

void SoftwareFrame::restoreBackdrop(const TexturePicture& picture) {
  if (lastDrawn_.size() != static_cast<std::size_t>(columns_) * tileRows_) return;
  for (int tileRow = 0; tileRow < tileRows_; ++tileRow) {
    const SoftwareCanvas::Dirty* drawn = &lastDrawn_[static_cast<std::size_t>(tileRow) * columns_];
    SoftwareCanvas::forEachRun(
        columns_, [drawn](int column) { return drawn[column]; },
        [&](const SoftwareCanvas::Dirty& run) {
          SoftwareRectanglePainter::paintWithin(frame_, picture, backdrop_.source, backdrop_.target, backdrop_.flip,
                                                backdrop_.colour, backdrop_.replace, run.rect());
        });
  }
}

void SoftwareFrame::setClip(SDL_Renderer* renderer, const SDL_Rect& clip) {
  settle(renderer);
  const SDL_Rect whole{0, 0, width(), height()};
  if (!SDL_IntersectRect(&clip, &whole, &clip_)) clip_ = {0, 0, 0, 0};
  layered_ = !SDL_RectEquals(&clip_, &whole);
  if (!layered_) {
    offset_ = {0, 0};
    return;
  }
  if (SDL_RectEmpty(&clip_)) {
    // Nothing shows: a pixel of layer off the frame takes what is painted.
    offset_ = {-1, -1};
    layer_.begin(1, 1);
    return;
  }
  offset_ = {clip_.x, clip_.y};
  layer_.begin(clip_.w, clip_.h);
}

SoftwareCanvas& SoftwareFrame::paintTarget(SDL_Renderer* renderer) {
  clearIfPending();
  takeBack(renderer);
  return layered_ ? layer_ : frame_;
}

void SoftwareFrame::settle(SDL_Renderer* renderer) {
  if (!layered_ || !layer_.dirty()) return;
  takeBack(renderer);
  layer_.layOver(frame_, offset_.x, offset_.y);
}

void SoftwareFrame::handOver(SDL_Renderer* renderer, const SDL_Rect& area) {
  clearIfPending();
  settle(renderer);
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&area, &clip_, &cut)) return;
  constexpr int kTile = SoftwareCanvas::kTile;
  const int firstColumn = cut.x / kTile;
  const int lastColumn = (cut.x + cut.w - 1) / kTile;
  for (int tileRow = cut.y / kTile; tileRow <= (cut.y + cut.h - 1) / kTile; ++tileRow) {
    std::uint8_t* handed = &handed_[static_cast<std::size_t>(tileRow) * columns_];
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (handed[column]) continue;
      int last = column;
      while (last < lastColumn && !handed[last + 1]) ++last;
      if (!copyOut(renderer, tileArea(tileRow, column, last))) return;
      std::fill(handed + column, handed + last + 1, std::uint8_t{1});
      anyHanded_ = true;
      column = last;
    }
  }
}

void SoftwareFrame::takeBack(SDL_Renderer* renderer) {
  if (!anyHanded_) return;
  anyHanded_ = false;
  for (int tileRow = 0; tileRow < tileRows_; ++tileRow) {
    std::uint8_t* handed = &handed_[static_cast<std::size_t>(tileRow) * columns_];
    for (int column = 0; column < columns_; ++column) {
      if (!handed[column]) continue;
      int last = column;
      while (last + 1 < columns_ && handed[last + 1]) ++last;
      std::fill(handed + column, handed + last + 1, std::uint8_t{0});
      // The frame is opaque, so SDL's straight alpha reads as premultiplied.
      const SDL_Rect area = tileArea(tileRow, column, last);
      SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, frame_.row(area.y) + area.x,
                           frame_.width() * static_cast<int>(sizeof(std::uint32_t)));
      frame_.touch(area.x, area.y, area.x + area.w - 1, area.y + area.h - 1);
      ++copiesBack_;
      column = last;
    }
  }
}

void SoftwareFrame::present(SDL_Renderer* renderer) {
  if (!active_) return;
  clearIfPending();
  settle(renderer);
  frame_.takeDrawnTiles(drawn_);
  // Tiles SDL holds are left to it; of the rest, those this frame or the last drew on go to SDL,
  // or every one when SDL's target may hold something else.
  const bool whole = clearedWhole_ || !targetHoldsLastFrame();
  for (int tileRow = 0; tileRow < tileRows_; ++tileRow) {
    const std::size_t at = static_cast<std::size_t>(tileRow) * columns_;
    const std::uint8_t* handed = &handed_[at];
    SoftwareCanvas::forEachRun(
        columns_,
        [&](int column) {
          if (handed[column]) return SoftwareCanvas::Dirty{};
          return whole ? SoftwareCanvas::Dirty::of(tileArea(tileRow, column, column))
                       : drawn_[at + column].joined(lastDrawn_[at + column]);
        },
        [&](const SoftwareCanvas::Dirty& run) {
          copyOut(renderer, run.rect());
          // While these rows are at hand, they are cleared for the next frame.
          if (!backdropFrame_) clearForNextFrame(run);
        });
    // What SDL drew there is not in the canvas: the next frame hands it over again.
    for (int column = 0; column < columns_; ++column) {
      if (!handed[column]) continue;
      drawn_[at + column] = SoftwareCanvas::Dirty::of(tileArea(tileRow, column, column));
      if (!backdropFrame_) clearForNextFrame(drawn_[at + column]);
    }
  }
  lastDrawn_.swap(drawn_);
  kept_ = !backdropFrame_;
  backdropKept_ = backdropFrame_;
  presented_ = target_;
  if (target_) SDL_SetTextureUserData(target_, this);
  active_ = false;
}

void SoftwareFrame::clearForNextFrame(const SoftwareCanvas::Dirty& area) {
  for (int y = area.y0; y <= area.y1; ++y) std::fill(frame_.row(y) + area.x0, frame_.row(y) + area.x1 + 1, keptColour_);
}

void SoftwareFrame::sdlDrawsOutsideFrames(SDL_Renderer* renderer) {
  // The mark is on the texture, so every frame presented to it sees it go.
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_SetTextureUserData(target, nullptr);
}

bool SoftwareFrame::targetHoldsLastFrame() const {
  return target_ && target_ == presented_ && SDL_GetTextureUserData(target_) == this;
}

SDL_Rect SoftwareFrame::tileArea(int tileRow, int firstColumn, int lastColumn) const {
  constexpr int kTile = SoftwareCanvas::kTile;
  const int x = firstColumn * kTile;
  const int y = tileRow * kTile;
  return {x, y, std::min(width(), (lastColumn + 1) * kTile) - x, std::min(height(), y + kTile) - y};
}

bool SoftwareFrame::copyOut(SDL_Renderer* renderer, const SDL_Rect& area) {
  const int pitch = frame_.width() * static_cast<int>(sizeof(std::uint32_t));
  if (target_) {
    // A target texture takes the pixels straight from the canvas, after what SDL has queued for it.
    SDL_RenderFlush(renderer);
    return SDL_UpdateTexture(target_, &area, frame_.row(area.y) + area.x, pitch) == 0;
  }
  // A window's frame takes them a row of tiles at a time through a texture of our own.
  SDL_Texture* texture = band_.ensure(renderer, width(), SDL_BLENDMODE_NONE);
  if (!texture) return false;
  const SDL_Rect band{0, 0, area.w, area.h};
  if (SDL_UpdateTexture(texture, &band, frame_.row(area.y) + area.x, pitch) != 0) return false;
  // The tiles reach past the clip of the draw they are handed over for.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, texture, &band, &area);
  if (clipped) SDL_RenderSetClipRect(renderer, &clip);
  return true;
}

void SoftwareFrame::release() { band_.release(); }

}  // namespace carom
