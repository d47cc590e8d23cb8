/*
 * Draws whole frames: it collects quads from the renderers and screen painters into one draw list,
 * then plays that list once for each camera, first into render textures and then into the frame,
 * with the screen layer last. It owns the surface and the texture caches tied to it, and tells
 * Screen the drawing size. render draws when a frame is requested or every frame is wanted, and
 * present shows the result. Captures reuse the current frame if it is already drawn.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>

#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ColorblindSimulation.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenPainter.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {
namespace {

// The system made last, or null; one whose surface failed does not get here.
RenderSystem*& currentSystem() {
  static RenderSystem* system = nullptr;
  return system;
}

// Counts systems from 1, so epoch 0 is never live. A number tells a new system from a destroyed
// one even if both had the same address.
std::uint64_t lastEpoch = 0;

}  // namespace

RenderSystem::RenderSystem(const RenderSurfaceOptions& options)
    : surface_(RenderSurface::create(options)), epoch_(++lastEpoch), draws_(std::make_unique<DrawList>()) {
  if (!surface_) {
    Log::error("[RenderSystem] nothing will be drawn: the surface could not be made");
    return;
  }
  SDL_RendererInfo info{};
  // Only a software renderer gets the pixel store; with others the caches below are handed null.
  if (SDL_GetRendererInfo(surface_->sdl(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    texturePixels_ = std::make_unique<TexturePixelStore>();
    draws_->setTexturePixels(texturePixels_.get());
  }
  vectorTextures_ = std::make_unique<VectorTextureCache>(surface_->sdl(), texturePixels_.get());
  bitmaps_ = std::make_unique<BitmapCache>(surface_->sdl(), texturePixels_.get());
  Screen::setSize(surface_->width(), surface_->height());
  currentSystem() = this;
}

RenderSystem::~RenderSystem() {
  // Textures go before the renderer that made them.
  vectorTextures_.reset();
  bitmaps_.reset();
  draws_.reset();
  // A newer system may have taken the place already, and then it stays.
  if (currentSystem() == this) currentSystem() = nullptr;
}

RenderSystem* RenderSystem::current() { return currentSystem(); }

bool RenderSystem::isLive(std::uint64_t epoch) {
  const RenderSystem* system = currentSystem();
  return system && system->epoch_ == epoch;
}

VectorImageLibrary& RenderSystem::vectorImages() {
  if (!artLoaded_) {
    // Set before loading, so the folder is loaded at most once, whatever comes of it.
    artLoaded_ = true;
    vectorImages_.loadFolder(Files::contentFolder() / "art");
  }
  return vectorImages_;
}

// The order matters: quads are gathered once, before any camera draws, since each camera replays
// the same list through its own projection and layer mask. drawnFrame_ lets capture know that this
// frame is done.
void RenderSystem::renderFrame() {
  if (!surface_) return;
  drawnFrame_ = Time::frameCount();
  ++framesDrawn_;
  vectorTextures_->beginFrame(static_cast<std::uint64_t>(drawnFrame_ + 1));
  draws_->clear();
  const std::vector<Camera*> cameras = Camera::allCameras();
  // Art is rasterised for the most detailed camera that shows its layer, so it is drawn at the
  // size it is shown.
  std::array<float, 32> layerPixelsPerUnit{};
  // The highest figure of all cameras, for layers that none shows. With one camera at 50 on layers
  // 0 and 1 and another at 80 on layer 1, layer 0 gets 50, layer 1 gets 80, and layer 2 falls back
  // to 80.
  float pixelsPerUnit = 0.0f;
  for (const Camera* camera : cameras) {
    const float ppu = camera->projection().pixelsPerUnit();
    pixelsPerUnit = std::max(pixelsPerUnit, ppu);
    for (std::size_t layer = 0; layer < layerPixelsPerUnit.size(); ++layer) {
      if (camera->cullingMask & (1u << layer)) layerPixelsPerUnit[layer] = std::max(layerPixelsPerUnit[layer], ppu);
    }
  }
  // Without a camera the maximum stays 0, so the context's own default of 100 is used.
  if (!(pixelsPerUnit > 0.0f)) pixelsPerUnit = 100.0f;
  RenderContext context{*draws_, *vectorTextures_, *bitmaps_, pixelsPerUnit};
  // A renderer's submit cannot enable or disable renderers, but walk a copy all the same.
  const std::vector<Renderer*> renderers = Renderer::enabledRenderers();
  for (Renderer* renderer : renderers) {
    if (!renderer->isActiveAndEnabled()) continue;
    // Turns the bit into an index: layer bit 8 gives 3. The bit must not be 0, for which
    // countr_zero gives 32, past the array.
    const float layerPpu = layerPixelsPerUnit[static_cast<std::size_t>(std::countr_zero(renderer->layerBit()))];
    context.pixelsPerUnit = layerPpu > 0.0f ? layerPpu : pixelsPerUnit;
    renderer->submit(context);
  }
  // The loop leaves the last renderer's figure behind; screen painters get the overall one.
  context.pixelsPerUnit = pixelsPerUnit;
  for (ScreenPainter* painter : ScreenPainter::painters()) painter->paint(context);

  SDL_Renderer* sdl = surface_->sdl();
  // Cameras with a render texture draw first, so the canvas can show their pictures this frame.
  for (const Camera* camera : cameras) {
    SDL_Texture* target = camera->targetTexture ? camera->targetTexture->texture() : nullptr;
    if (!target) continue;
    SDL_SetRenderTarget(sdl, target);
    const Rgba& c = camera->backgroundColor;
    SDL_SetRenderDrawColor(sdl, c.red8(), c.green8(), c.blue8(), c.alpha8());
    SDL_RenderClear(sdl);
    draws_->drawWorld(sdl, camera->projection(), camera->cullingMask);
  }
  // The loop above may have left a render texture bound. During captureAtMultiple this binds the
  // off-screen picture instead of the frame.
  surface_->bindFrame();
  // Our painters draw the frame itself when it stays opaque all over.
  bool opaque = clearColor.alpha8() == 255;
  for (const Camera* camera : cameras) {
    if (!camera->targetTexture && camera->clearsBackground && camera->backgroundColor.alpha8() != 255) opaque = false;
  }
  // When the frame is not opaque, or the draw list declines it, SDL clears it instead.
  if (!opaque || !draws_->beginFrame(sdl, clearColor)) surface_->clear(clearColor);
  for (const Camera* camera : cameras) {
    if (camera->targetTexture) continue;
    const CameraProjection projection = camera->projection();
    if (camera->clearsBackground) {
      // Viewports count from the bottom, SDL from the top: y 0.5 and height 0.5 give a top edge of
      // 0, the upper half of the screen.
      const SDL_FRect area{projection.viewport.x * projection.screenWidth,
                           (1.0f - projection.viewport.y - projection.viewport.height) * projection.screenHeight,
                           projection.viewportPixelWidth(), projection.viewportPixelHeight()};
      draws_->fillBackground(sdl, area, camera->backgroundColor);
    }
    draws_->drawWorld(sdl, projection, camera->cullingMask);
  }
  draws_->drawScreen(sdl, surface_->height());
  draws_->endFrame(sdl);
  // A colour-vision preview works on the finished picture; it is a developer tool, so a read-back
  // and a copy per frame are fine.
  if (const ColorblindSimulation* vision = ColorblindSimulation::active()) {
    PixelBuffer frame = surface_->readPixels();
    ColorblindSimulation::apply(vision->type, frame);
    surface_->writePixels(frame);
  }
}

void RenderSystem::resize(int width, int height) {
  // Screen changes only when the surface did, and takes the size the surface really has.
  if (surface_ && surface_->resize(width, height)) Screen::setSize(surface_->width(), surface_->height());
}

PixelBuffer RenderSystem::capture() {
  if (!surface_) return {};
  // A frame already drawn at this frame count is read as it stands; otherwise it is drawn now,
  // requested or not.
  if (drawnFrame_ != Time::frameCount()) renderFrame();
  return surface_->readPixels();
}

// Draws the frame anew at the larger size instead of enlarging it: 1080x1920 at 2 is drawn at
// 2160x3840. Width and height are taken first because beginOffscreen changes what the surface
// reports, and Screen must follow both ways so that layout matches the picture.
PixelBuffer RenderSystem::captureAtMultiple(int multiple) {
  if (!surface_ || multiple < 1) return {};
  const int width = surface_->width();
  const int height = surface_->height();
  if (!surface_->beginOffscreen(width * multiple, height * multiple)) return {};
  Screen::setSize(width * multiple, height * multiple);
  renderFrame();
  PixelBuffer picture = surface_->readPixels();
  surface_->endOffscreen();
  Screen::setSize(width, height);
  // The surface does not hold this frame's picture.
  drawnFrame_ = -1;
  return picture;
}

bool RenderSystem::saveCapture(const std::filesystem::path& path, int scale) {
  const std::string extension = path.extension().string();
  const PixelBuffer frame = capture();
  if (extension == ".jpg" || extension == ".jpeg") return FrameCapture::saveJpeg(frame, path, 90, scale);
  // Other extensions, or none, are written as PNG.
  return FrameCapture::savePng(frame, path, scale);
}

void RenderSystem::handleEvent(const SDL_Event& event) {
  // The window's size is read again only for a size event, as refreshSize comes last in the test.
  if (surface_ && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      surface_->refreshSize()) {
    Screen::setSize(surface_->width(), surface_->height());
  }
}

void RenderSystem::render() {
  const bool draw = frameRequested_ || drawsEveryFrame();
  // Cleared before drawing, so a request made while the frame is drawn counts for the next call.
  // Several requests between two calls give one frame.
  frameRequested_ = false;
  if (draw) {
    renderFrame();
    return;
  }
  // What the canvases place is read by the game (hit tests, positions on screen) drawn or not.
  for (ScreenPainter* painter : ScreenPainter::painters()) painter->layOut();
}

void RenderSystem::present() {
  if (surface_) surface_->present();
}

}  // namespace carom
