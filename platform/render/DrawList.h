#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/BatchOrder.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/DrawKey.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/Rgba.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SoftwareFrame.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

// One frame's draws. World draws are in world units and sorted by layer, order, then submission;
// screen draws are in pixels (origin bottom-left, y up), drawn after the world in submission order
// (the canvas submits in hierarchy order) and clipped by the mask in force when they were added.
// Each run of consecutive draws that share a texture, blend mode and clip goes to SDL as one
// geometry call. On the software renderer, which fills triangles many times slower and pays for
// every copy and blend, our own painters draw instead: quads of art whose pixels are kept, upright
// rectangles of art and fills, and untextured meshes. Between beginFrame() and endFrame() they
// draw straight into the frame's own pixels (SoftwareFrame), which SDL gets as one opaque copy;
// SDL draws only what we cannot paint, on the tiles it is handed. Otherwise (a render texture, a
// frame that is not opaque) they draw into a scratch canvas laid over the target before SDL draws
// anything itself, and large art at its own size goes as SDL's rectangle copies. Either way the
// order of draws holds. A texture whose own blend mode is none (opaque art) is copied without
// blending unless the draw fades it; untextured draws of opaque colour are filled without blending.
// The list keeps a texture of the renderer it drew with: it goes before that renderer. On other
// renderers (GL) a draw joins the run of its kind ahead of draws it does not overlap (BatchOrder),
// so a frame makes few calls.
class DrawList {
 public:
  using Quad = DrawQuad;

  // Where the pixels of art are kept for the software painters; none: SDL draws all art.
  void setTexturePixels(TexturePixelStore* store) { texturePixels_ = store; }

  void clear();

  // Software renderer only: the draws until endFrame() paint the frame of the renderer's current
  // target, which starts as this colour (opaque). False (nothing started) elsewhere.
  bool beginFrame(SDL_Renderer* renderer, const Rgba& clear);
  // A camera's background: replaces what lies under it.
  void fillBackground(SDL_Renderer* renderer, const SDL_FRect& area, const Rgba& colour);
  // Hands the painted frame to SDL.
  void endFrame(SDL_Renderer* renderer);

  // World draws; layerBit is the object's layer as a bit, matched against a camera's culling mask.
  void addWorldQuad(SDL_Texture* texture, const Quad& quad, DrawKey key, std::uint32_t layerBit = 1);
  void addWorldMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                    DrawKey key, std::uint32_t layerBit = 1);

  // Screen draws, clipped to the innermost pushed mask (pixels, y up).
  void addScreenQuad(SDL_Texture* texture, const Quad& quad);
  void addScreenMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  void pushClip(const SDL_FRect& screenRect);
  void popClip();

  void drawWorld(SDL_Renderer* renderer, const CameraProjection& camera, std::uint32_t cullingMask);
  void drawScreen(SDL_Renderer* renderer, int screenHeight);

  std::size_t worldCount() const { return world_.size(); }
  std::size_t screenCount() const { return screen_.size(); }
  // Runs of one texture, blend mode and clip drawn since clear(), and the geometry calls they made.
  std::size_t runCount() const { return runs_; }
  std::size_t geometryCalls() const { return geometryCalls_; }
  // Every call that drew through SDL since clear(): geometry, fills and copies.
  std::size_t sdlDrawCalls() const { return sdlDrawCalls_; }
  // Quads painted by our own painters since clear().
  std::size_t paintedQuads() const { return paintedQuads_; }
  // Copies of the frame's own pixels taken back after SDL drew on them.
  std::size_t frameCopiesBack() const { return frame_.copiesBack(); }

 private:
  struct Command {
    SDL_Texture* texture = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    DrawKey key;
    std::uint32_t layerBit = 1;
    int clip = -1;
    // Every vertex colour is fully opaque.
    bool opaque = false;
    // Four vertices in quad order: snapped to whole pixels when it shows its texture unscaled.
    bool quad = false;
  };
  struct Affine {
    float ax, bx, ay, by;
  };

  Command append(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  Command appendQuad(SDL_Texture* texture, const Quad& quad);
  void draw(SDL_Renderer* renderer, const std::vector<Command>& commands, const std::vector<std::uint32_t>& order,
            Affine affine, int screenHeight);
  // The order grouped into runs of one kind, the picture kept.
  const std::vector<std::uint32_t>& batched(const std::vector<Command>& commands,
                                            const std::vector<std::uint32_t>& order, Affine affine);
  struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_BlendMode ownBlend = SDL_BLENDMODE_BLEND;
  };
  void beginRun(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend);
  void endRun(SDL_Renderer* renderer);
  void flushTriangles(SDL_Renderer* renderer);
  // An axis-aligned quad of one colour, as a rectangle copy (or fill) of the current run.
  void drawRectangle(SDL_Renderer* renderer, SDL_Vertex* corners);
  // What SDL draws for a texture: a kept one's full copy.
  SDL_Texture* sdlTexture(SDL_Texture* texture) const;
  // Paints a quad of art whose pixels are kept.
  void paintQuad(SDL_Renderer* renderer, const TexturePicture& picture, SDL_Vertex* corners, bool rectangle);
  // Where the painters draw now, with vertices moved to its top-left.
  SoftwareCanvas& paintTarget(SDL_Renderer* renderer, std::span<SDL_Vertex> vertices);
  // Moves vertices from the frame's pixels to those of the canvas the frame paints on.
  void toPaintTarget(std::span<SDL_Vertex> vertices) const;
  // Before SDL draws within area: what was painted is laid down, or the frame's pixels handed over.
  void beforeSdlDraws(SDL_Renderer* renderer, const SDL_Rect& area);
  // The kept pixels of a quad's art when our painter should draw it, else nullptr.
  const TexturePicture* paintable(const Command& command, SDL_BlendMode blend, const SDL_Vertex* corners,
                                  bool rectangle) const;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> world_;
  std::vector<Command> screen_;
  std::vector<SDL_FRect> clips_;
  std::vector<int> clipStack_;
  std::vector<std::uint32_t> sorted_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<BatchOrder::Draw> batchDraws_;
  std::vector<std::uint32_t> batched_;
  BatchOrder batchOrder_;
  std::optional<Run> run_;
  bool software_ = false;
  bool painting_ = false;
  // The draws go to the frame's own pixels.
  bool ownFrame_ = false;
  SDL_Texture* frameTarget_ = nullptr;
  TexturePixelStore* texturePixels_ = nullptr;
  SoftwareCanvas canvas_;
  SoftwareFrame frame_;
  std::size_t runs_ = 0;
  std::size_t geometryCalls_ = 0;
  std::size_t sdlDrawCalls_ = 0;
  std::size_t paintedQuads_ = 0;
};

}  // namespace carom
