#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

struct SDL_Vertex;

namespace carom {

// Builds the triangles of a wide polyline: two vertices per point, offset along the mitred normal
// (limited so sharp corners do not spike), coloured and sized per point.
class LineStrip {
 public:
  struct Point {
    Vector2 position;
    float width = 0.1f;
    Rgba colour;
  };

  static void build(const std::vector<Point>& points, bool loop, std::vector<SDL_Vertex>& vertices,
                    std::vector<int>& indices);
};

}  // namespace carom
