#pragma once

#include <SDL_render.h>

#include <span>

#include "platform/render/SoftwareCanvas.h"

namespace carom {

// Fills untextured triangles (vertex colours, in SDL pixels) into the software canvas, for the
// software renderer, whose own triangle filler makes and blits a scratch surface for every blended
// triangle.
class SoftwareMeshPainter {
 public:
  static void paint(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

 private:
  static void fillTriangle(SoftwareCanvas& canvas, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
};

}  // namespace carom
