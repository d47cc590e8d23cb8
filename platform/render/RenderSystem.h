#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/BitmapCache.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Rgba.h"
#include "platform/vector/VectorImageLibrary.h"
#include "platform/vector/VectorTextureCache.h"

namespace carom {

class DrawList;
class TexturePixelStore;

// Draws the world through each camera in depth order, then the canvases on top. A window shows
// every frame; headless, a frame is drawn only when something will look at it (a frame request or
// a capture), and an undrawn frame still lays the canvases out. Owns the surface and the texture
// caches that belong to it. One at a time; main thread only.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(const RenderSurfaceOptions& options = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The render system of the running game, or nullptr.
  static RenderSystem* current();

  bool ready() const { return surface_ != nullptr; }
  // Tells render systems apart over a process, so textures know whether their maker still lives.
  std::uint64_t epoch() const { return epoch_; }
  static bool isLive(std::uint64_t epoch);
  RenderSurface* surface() const { return surface_.get(); }
  // The game's SVG art ("art" in the content folder), loaded on first use.
  VectorImageLibrary& vectorImages();
  VectorTextureCache& vectorTextures() { return *vectorTextures_; }
  BitmapCache& bitmaps() { return *bitmaps_; }
  // Where the pixels of art are kept for the software painters; nullptr on other renderers.
  TexturePixelStore* texturePixels() const { return texturePixels_.get(); }

  Rgba clearColor = Rgba::black();

  // Draws the frame into the surface now.
  void renderFrame();
  // Headless: draws the next frame (a window draws them all).
  void requestFrame() { frameRequested_ = true; }
  bool drawsEveryFrame() const { return surface_ && !surface_->headless(); }
  // Headless: a new surface size, raising the resolution-changed signal.
  void resize(int width, int height);
  // This frame's picture; a frame that was not drawn is drawn first, as the world stands.
  PixelBuffer capture();
  // The world and canvases drawn at a multiple of the surface's size into an off-screen picture
  // (the window keeps its size); empty when that picture cannot be made. The next frame is drawn
  // at the surface's own size again.
  PixelBuffer captureAtMultiple(int multiple);
  // Writes this frame's picture as PNG (or JPEG for a ".jpg"/".jpeg" name) at a multiple of its size.
  bool saveCapture(const std::filesystem::path& path, int scale = 1);
  // How many frames were drawn so far.
  long framesDrawn() const { return framesDrawn_; }

  const DrawList& lastDraws() const { return *draws_; }

  void handleEvent(const SDL_Event& event) override;
  void render() override;
  void present() override;

 private:
  std::unique_ptr<RenderSurface> surface_;
  // Kept only on the software renderer, whose painters sample art on the CPU.
  std::unique_ptr<TexturePixelStore> texturePixels_;
  std::unique_ptr<VectorTextureCache> vectorTextures_;
  std::unique_ptr<BitmapCache> bitmaps_;
  VectorImageLibrary vectorImages_;
  bool artLoaded_ = false;
  std::uint64_t epoch_ = 0;
  std::unique_ptr<DrawList> draws_;
  bool frameRequested_ = false;
  // The game frame whose picture the surface holds.
  long drawnFrame_ = -1;
  long framesDrawn_ = 0;
};

}  // namespace carom
