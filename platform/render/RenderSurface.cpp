/*
 * Makes and owns the SDL window, renderer and frame target, and keeps the current drawing size.
 * Software renderers draw the frame into target_, which present copies to the window if there is
 * one; other renderers draw to the window directly. beginOffscreen puts a picture of another size
 * in the frame's place until endOffscreen, and width_ and height_ follow it. Code that points the
 * renderer at a texture of its own must call bindFrame before drawing, reading or writing the
 * frame again.
 */
#include "platform/render/RenderSurface.h"

#include <algorithm>

#include <SDL.h>

#include "platform/device/SystemInfo.h"
#include "platform/log/Log.h"
#include "platform/render/SoftwareFrame.h"
#include "platform/render/WindowRenderer.h"

namespace carom {

std::unique_ptr<RenderSurface> RenderSurface::create(const RenderSurfaceOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    Log::error("[RenderSurface] refused surface size " + std::to_string(options.width) + "x" +
               std::to_string(options.height));
    return nullptr;
  }
  // From here on an early return destroys the half-made surface, and the destructor frees
  // whichever handles were set.
  std::unique_ptr<RenderSurface> surface(new RenderSurface());
  if (options.headless) {
    // The software renderer draws into a target texture, so a resize swaps only the target and
    // every texture made so far stays valid.
    surface->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface->surface_) surface->renderer_ = SDL_CreateSoftwareRenderer(surface->surface_);
    // There is no target yet, so resize goes to makeTarget and false can only mean that the
    // texture could not be made.
    if (!surface->renderer_ || !surface->resize(options.width, options.height)) {
      Log::error(std::string("[RenderSurface] headless surface failed: ") + SDL_GetError());
      return nullptr;
    }
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::error(std::string("[RenderSurface] no video: ") + SDL_GetError());
      return nullptr;
    }
    surface->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!surface->window_) {
      Log::error(std::string("[RenderSurface] no window: ") + SDL_GetError());
      // The destructor shuts video down only when there is a window, so this path has to balance
      // the init itself.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    const WindowRenderer chosen = WindowRenderer::create(surface->window_, options.vsync);
    if (!chosen.renderer) {
      Log::error("[RenderSurface] no renderer: " + chosen.reason);
      // The window exists by now, so the destructor closes it and video with it.
      return nullptr;
    }
    Log::info("[RenderSurface] the window is drawn by " + chosen.reason);
    surface->renderer_ = chosen.renderer;
    SDL_RendererInfo info{};
    // Our painters draw a software renderer's frame into a picture of the window's size, as
    // headless, so only what changed goes from their pixels to SDL's; it is shown whole.
    surface->drawsOffWindow_ = SDL_GetRendererInfo(surface->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Without that picture they draw on the window's framebuffer itself, all of it each frame.
    if (!surface->refreshSize() && surface->drawsOffWindow_) {
      surface->drawsOffWindow_ = false;
      // With the flag off, the size now comes from the renderer's output and no target is made.
      surface->refreshSize();
    }
  }
  SDL_SetRenderDrawBlendMode(surface->renderer_, SDL_BLENDMODE_BLEND);
  surface->report();
  return surface;
}

// Textures go before their renderer, and the renderer before the surface or window it draws on.
RenderSurface::~RenderSurface() {
  SystemInfo::clearSurfaceSize();
  if (offscreen_) SDL_DestroyTexture(offscreen_);
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void RenderSurface::clear(const Rgba& colour) {
  // SDL is about to change the pixels itself, so the painters' frame is told first.
  SoftwareFrame::sdlDrawsOutsideFrames(renderer_);
  SDL_SetRenderDrawColor(renderer_, colour.red8(), colour.green8(), colour.blue8(), colour.alpha8());
  SDL_RenderClear(renderer_);
}

void RenderSurface::present() {
  if (!window_) return;
  if (target_) {
    // The copy has to land in the window, so the window becomes the target for it; bindFrame
    // afterwards returns drawing to the picture, or the next frame would go straight to the
    // window.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  if (target_) bindFrame();
}

// Reads whatever target is bound, at the current size, so during an off-screen capture it returns
// that picture. Rows are packed at four bytes a pixel: 1080x1920 takes 8,294,400 bytes. A failed
// read gives a default PixelBuffer rather than a half-filled one.
PixelBuffer RenderSurface::readPixels() const {
  PixelBuffer pixels;
  pixels.width = width_;
  pixels.height = height_;
  pixels.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), width_ * 4) != 0) {
    Log::error(std::string("[RenderSurface] could not read the frame: ") + SDL_GetError());
    return {};
  }
  return pixels;
}

void RenderSurface::writePixels(const PixelBuffer& pixels) {
  // The copy below stretches to the whole target, so pixels of another size are ignored rather
  // than scaled.
  if (pixels.width != width_ || pixels.height != height_) return;
  SDL_Texture* frame =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (frame == nullptr) {
    Log::error(std::string("[RenderSurface] could not write the frame: ") + SDL_GetError());
    return;
  }
  SDL_UpdateTexture(frame, nullptr, pixels.rgba.data(), pixels.width * 4);
  // Replaces the frame's pixels, alpha included, instead of blending over them.
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
  SDL_DestroyTexture(frame);
}

bool RenderSurface::resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    // The answer tells whether the size read back differs from the one held, not whether the
    // window took the size asked for.
    return refreshSize();
  }
  return makeTarget(width, height);
}

// The new target is made before the old one is let go, so a failure leaves the frame and its size
// as they were.
bool RenderSurface::makeTarget(int width, int height) {
  if (target_ && width == width_ && height == height_) return false;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    Log::error(std::string("[RenderSurface] could not make a ") + std::to_string(width) + "x" + std::to_string(height) +
               " surface: " + SDL_GetError());
    return false;
  }
  // A window's picture is copied over the window whole.
  if (window_) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  // Bound before the old target is destroyed, so the renderer is not left on a texture that is
  // gone.
  SDL_SetRenderTarget(renderer_, target);
  if (target_) SDL_DestroyTexture(target_);
  target_ = target;
  width_ = width;
  height_ = height;
  report();
  return true;
}

bool RenderSurface::refreshSize() {
  if (!window_) return false;
  int w = 0;
  int h = 0;
  if (drawsOffWindow_) {
    // Real pixels, not window units: on a high-density screen an 800x600 window may have 1600x1200
    // of them. A size of zero is refused and the old target stays.
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w > 0 && h > 0 && makeTarget(w, h);
  }
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  report();
  return true;
}

// With neither picture this is a null target, which for SDL means the window itself.
void RenderSurface::bindFrame() { SDL_SetRenderTarget(renderer_, offscreen_ ? offscreen_ : target_); }

// Does not nest: a second call fails until endOffscreen. The frame's size is put aside and
// replaced only once the picture is bound, so the failure path has just the target to restore.
bool RenderSurface::beginOffscreen(int width, int height) {
  if (offscreen_ || width <= 0 || height <= 0) return false;
  offscreen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!offscreen_ || SDL_SetRenderTarget(renderer_, offscreen_) != 0) {
    Log::error(std::string("[RenderSurface] could not make a ") + std::to_string(width) + "x" + std::to_string(height) +
               " off-screen picture: " + SDL_GetError());
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    offscreen_ = nullptr;
    SDL_SetRenderTarget(renderer_, target_);
    return false;
  }
  SoftwareFrame::sdlDrawsOutsideFrames(renderer_);
  frameWidth_ = width_;
  frameHeight_ = height_;
  width_ = width;
  height_ = height;
  return true;
}

void RenderSurface::endOffscreen() {
  if (!offscreen_) return;
  SDL_SetRenderTarget(renderer_, target_);
  SDL_DestroyTexture(offscreen_);
  offscreen_ = nullptr;
  width_ = frameWidth_;
  height_ = frameHeight_;
  // The frame's target was not drawn meanwhile, but what the painters keep of it was.
  SoftwareFrame::sdlDrawsOutsideFrames(renderer_);
}

bool RenderSurface::setFullscreen(bool fullscreen) {
  if (!window_) return false;
  const bool done = SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  // Read again whether or not the switch worked; the result speaks only for the switch, so callers
  // must ask for the size themselves.
  refreshSize();
  return done;
}

bool RenderSurface::fullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so this holds for both kinds.
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::vector<std::pair<int, int>> RenderSurface::displayModes() const {
  std::vector<std::pair<int, int>> modes;
  // Headless gives -1 and so a count of 0; the list then falls back to the surface's own size.
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    const std::pair<int, int> size{mode.w, mode.h};
    // Modes repeat at each refresh rate.
    if (std::find(modes.begin(), modes.end(), size) == modes.end()) modes.push_back(size);
  }
  if (modes.empty()) modes.emplace_back(width_, height_);
  return modes;
}

bool RenderSurface::setVsync(bool vsync) { return window_ && SDL_RenderSetVSync(renderer_, vsync ? 1 : 0) == 0; }

// Call after width_ and height_ are set. beginOffscreen does not call it, so a capture's size is
// not passed on from here.
void RenderSurface::report() const {
  SystemInfo::setSurfaceSize(width_, height_);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) SystemInfo::setGraphicsDeviceName(info.name);
}

}  // namespace carom
