#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/CameraProjection.h"
#include "platform/render/DrawKey.h"
#include "platform/render/Rgba.h"

namespace carom {

// One frame's draws. World draws are in world units and sorted by layer, order, then submission;
// screen draws are in pixels (origin bottom-left, y up), drawn after the world in submission order
// (the canvas submits in hierarchy order) and clipped by the mask in force when they were added.
// Axis-aligned quads go to SDL as rectangles; other consecutive draws that share a texture and
// clip go to SDL as one call.
class DrawList {
 public:
  // Corners counter-clockwise from bottom-left; uv is the texture part (0..1, from the top-left).
  struct Quad {
    SDL_FPoint corners[4];
    SDL_FRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Rgba colour;
    bool flipX = false;
    bool flipY = false;
  };

  void clear();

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
    // Untextured and fully opaque: filled without blending, which the software renderer does far faster.
    bool opaque = false;
    // Four vertices in quad order; drawn as a rectangle copy when it stays axis-aligned on screen.
    bool quad = false;
  };
  struct Affine {
    float ax, bx, ay, by;
  };

  Command append(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  Command appendQuad(SDL_Texture* texture, const Quad& quad);
  void draw(SDL_Renderer* renderer, const std::vector<Command>& commands, const std::vector<std::uint32_t>& order,
            Affine affine, int screenHeight);
  void flush(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque);
  // Draws an axis-aligned quad with the renderer's rectangle calls, which the software renderer
  // runs many times faster than triangles; false when the quad is not axis-aligned.
  bool drawRectangle(SDL_Renderer* renderer, const Command& command, Affine affine);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> world_;
  std::vector<Command> screen_;
  std::vector<SDL_FRect> clips_;
  std::vector<int> clipStack_;
  std::vector<std::uint32_t> sorted_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
};

}  // namespace carom
