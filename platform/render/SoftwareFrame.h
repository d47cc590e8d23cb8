#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/render/SoftwareCanvas.h"
#include "platform/render/TexturePixelStore.h"
#include "platform/render/TileBandTexture.h"

namespace carom {

// The frame of a software renderer kept as our own pixels, so the painters draw straight into it
// and SDL is handed the finished frame as one opaque copy. SDL still draws what we cannot paint:
// before it does, the tiles under its draw are handed to it, and taken back before we paint again,
// so the order of draws holds. Draws under a clip smaller than the frame are painted on a layer of
// the clip's size and laid over the frame when the clip changes. The frame stays opaque: it starts
// filled with an opaque colour and everything is laid over it. From one frame to the next only what
// either of them drew is handed to SDL, while its target still holds the last frame, and what a
// frame drew is cleared as it is presented. A frame that begins with the same opaque art over all of
// it as the last one finds it still in the canvas: only what the last frame drew over it is laid
// again, and nothing is cleared.
// Its texture is released by release() before the renderer goes.
class SoftwareFrame {
 public:
  SoftwareFrame() = default;
  ~SoftwareFrame() { release(); }
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  // Starts a frame of the renderer's current target filled with an opaque colour; false (and no
  // frame) when the target is empty.
  bool begin(SDL_Renderer* renderer, SDL_Color clear);
  bool active() const { return active_; }
  // A camera's background, replacing what lies under it (an opaque colour).
  void fillBackground(SDL_Renderer* renderer, const SDL_FRect& area, SDL_Color colour);
  // Where draws under this clip (SDL pixels) are painted from now on.
  void setClip(SDL_Renderer* renderer, const SDL_Rect& clip);
  // The canvas to paint on under the clip, and where its top-left lies on the frame.
  SoftwareCanvas& paintTarget(SDL_Renderer* renderer);
  SDL_Point paintOffset() const { return offset_; }
  // Paints part of a picture shown upright at target (canvas pixels, under the clip).
  void paintUpright(SDL_Renderer* renderer, const TexturePicture& picture, const SDL_Rect& source,
                    const SDL_FRect& target, int flip, SDL_Color colour, bool replace);
  // Before SDL draws within this area (SDL pixels): it gets the frame's pixels there.
  void handOver(SDL_Renderer* renderer, const SDL_Rect& area);
  // Hands SDL the rest of the frame and ends it.
  void present(SDL_Renderer* renderer);
  // SDL draws on the renderer's target outside a frame: if a frame was presented to it, it no
  // longer holds that frame. Whatever draws on a frame's target between frames says so here.
  static void sdlDrawsOutsideFrames(SDL_Renderer* renderer);
  void release();

  int width() const { return frame_.width(); }
  int height() const { return frame_.height(); }
  // Copies of the frame's pixels taken back from SDL since it was made.
  std::size_t copiesBack() const { return copiesBack_; }

 private:
  // Fills the frame with the colour it starts as, unless that was painted over whole.
  void clearIfPending();
  // Lays the clip's layer over the frame.
  void settle(SDL_Renderer* renderer);
  // Takes back the tiles SDL drew on.
  void takeBack(SDL_Renderer* renderer);
  // Fills an area with the colour the canvas is kept in between frames.
  void clearForNextFrame(const SoftwareCanvas::Dirty& area);
  // Whether SDL's target still holds the last frame presented, everywhere.
  bool targetHoldsLastFrame() const;
  // Copies an area to SDL's target, unblended and unclipped.
  bool copyOut(SDL_Renderer* renderer, const SDL_Rect& area);
  SDL_Rect tileArea(int tileRow, int firstColumn, int lastColumn) const;
  // Opaque art over the whole frame, drawn before anything else.
  struct Backdrop {
    std::uint64_t picture = 0;
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect target{0, 0, 0, 0};
    int flip = 0;
    SDL_Color colour{0, 0, 0, 0};
    bool replace = false;
  };
  static bool sameBackdrop(const Backdrop& a, const Backdrop& b);
  // Lays the kept backdrop again where the last frame drew over it.
  void restoreBackdrop(const TexturePicture& picture);

  SoftwareCanvas frame_;
  SoftwareCanvas layer_;
  bool layered_ = false;
  SDL_Point offset_{0, 0};
  SDL_Rect clip_{0, 0, 0, 0};
  bool active_ = false;
  bool clearPending_ = false;
  SDL_Color clear_{0, 0, 0, 255};
  int columns_ = 0;
  int tileRows_ = 0;
  // Per tile: SDL's target holds its pixels now, not the canvas.
  std::vector<std::uint8_t> handed_;
  bool anyHanded_ = false;
  // The frame's texture, or none for a window's own frame.
  SDL_Texture* target_ = nullptr;
  // What the last frame presented drew, tile by tile (SDL's target holds it there).
  std::vector<SoftwareCanvas::Dirty> lastDrawn_;
  std::vector<SoftwareCanvas::Dirty> drawn_;
  // The canvas is all in keptColour_, cleared as the last frame was presented.
  bool kept_ = false;
  std::uint32_t keptColour_ = 0;
  // The canvas is all in backdrop_ but where the last frame presented drew over it.
  bool backdropKept_ = false;
  Backdrop backdrop_;
  // This frame began with backdrop_: it is kept in the canvas, not cleared.
  bool backdropFrame_ = false;
  // This frame was cleared or painted whole: all of it goes to SDL.
  bool clearedWhole_ = false;
  // The texture that holds the last frame presented (marked with this frame as its user data).
  SDL_Texture* presented_ = nullptr;
  TileBandTexture band_;
  std::size_t copiesBack_ = 0;
};

}  // namespace carom
