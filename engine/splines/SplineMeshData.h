#pragma once

#include <string>
#include <vector>

#include "engine/config/Color.h"
#include "platform/core/Vector.h"

namespace carom {

// A triangle mesh with one normal and one colour per vertex, as a mesh renderer takes it.
struct SplineMeshData {
  std::string name;
  std::vector<Vector3> vertices;
  // Three vertex indices per triangle.
  std::vector<int> triangles;
  std::vector<Vector3> normals;
  std::vector<Color> colors;

  std::size_t triangleCount() const { return triangles.size() / 3; }
};

}  // namespace carom
