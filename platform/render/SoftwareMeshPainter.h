#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

namespace carom {

// Blends untextured triangles (vertex colours, in SDL pixels) for the software renderer, whose own
// triangle filler makes and blits a scratch surface for every blended triangle. The triangles are
// filled into one scratch picture, which goes to the frame in bands of rows, as SDL would blend
// each of them. One scratch texture per draw, released by finish() before the renderer may go.
class SoftwareMeshPainter {
 public:
  SoftwareMeshPainter() = default;
  ~SoftwareMeshPainter() { finish(); }
  SoftwareMeshPainter(const SoftwareMeshPainter&) = delete;
  SoftwareMeshPainter& operator=(const SoftwareMeshPainter&) = delete;

  void paint(SDL_Renderer* renderer, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  void finish();

 private:
  struct Band {
    int x0, x1;
  };
  void fillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  static void blendPixel(std::uint32_t& pixel, float r, float g, float b, float a);
  bool ensureTexture(SDL_Renderer* renderer, int width, int height);

  static constexpr int kBandRows = 16;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<Band> bands_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace carom
