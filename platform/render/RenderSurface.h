#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/PixelBuffer.h"
#include "platform/render/Rgba.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace carom {

// What the game draws on: a window with vsync, or headless an off-screen software surface.
struct RenderSurfaceOptions {
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  bool headless = true;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::string title = "Carom";
  bool vsync = true;
};

// Owns the SDL window (if any) and renderer. Everything the renderer makes (textures) dies with it,
// so caches of textures hang off the surface that made them. A software renderer draws into a
// target texture, headless as in a window, which shows it as the frame is presented.
class RenderSurface {
 public:
  // nullptr with a log line when SDL refuses (no display, bad size).
  static std::unique_ptr<RenderSurface> create(const RenderSurfaceOptions& options);
  ~RenderSurface();
  RenderSurface(const RenderSurface&) = delete;
  RenderSurface& operator=(const RenderSurface&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  bool headless() const { return window_ == nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(const Rgba& colour);
  // Shows the frame in the window; headless the frame stays in the surface for reading.
  void present();
  // The drawn frame as it stands now (before present in a window).
  PixelBuffer readPixels() const;
  // Replaces the drawn frame with these pixels (of the frame's size).
  void writePixels(const PixelBuffer& pixels);
  // Headless: a new target of this size (the renderer and its textures stay). Window: asks the
  // window for the size. Returns whether the size changed.
  bool resize(int width, int height);
  // Re-reads the window size after SDL reported a change; returns whether it changed.
  bool refreshSize();
  // Points drawing back at the frame (after drawing into a render texture).
  void bindFrame();
  // Draws into an off-screen picture of this size until endOffscreen, the window left alone (a
  // capture larger than the screen). False with a log line when the picture cannot be made.
  bool beginOffscreen(int width, int height);
  void endOffscreen();
  bool setFullscreen(bool fullscreen);
  bool fullscreen() const;
  bool setVsync(bool vsync);
  // The sizes the window's screen offers, largest first; headless, only the surface's own size.
  std::vector<std::pair<int, int>> displayModes() const;

 private:
  RenderSurface() = default;
  // A new target of this size for the frame; false when the size stays or it cannot be made.
  bool makeTarget(int width, int height);
  void report() const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* offscreen_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // A window whose frame is drawn into target_.
  bool drawsOffWindow_ = false;
  int width_ = 0;
  int height_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

}  // namespace carom
