#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <span>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

// Fills untextured triangles (vertex colours, in SDL pixels) into the software canvas, for the
// software renderer, whose own triangle filler makes and blits a scratch surface for every blended
// triangle.
class SoftwareMeshPainter {
 public:
  // Triangles whose corners share one RGB (a trail fading along its length) step alpha alone.
  static void paint(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // Steps all four channels of every triangle, whatever its colours: what paint draws, the slow way.
  static void paintShaded(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

 private:
  static void fillShaded(SoftwareCanvas& canvas, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
};

}  // namespace carom
