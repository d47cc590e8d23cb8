#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

// A triangle mesh in the object's local space with a colour per vertex, optionally textured.
struct Mesh {
  std::vector<Vector2> vertices;
  std::vector<Rgba> colors;  // one per vertex, or empty for white
  std::vector<Vector2> uv;   // one per vertex (0..1 from the top-left), or empty
  std::vector<int> triangles;

  // False when an index is out of range, the counts disagree or the index count is not a multiple of 3.
  bool valid() const;
};

// Draws a mesh with its object's transform, colours multiplied by the material's.
class MeshRenderer : public Renderer {
 public:
  Mesh mesh;
  // Texture for the uvs; the texture is rasterised at the mesh's bounds on screen.
  Sprite texture;

  void submit(RenderContext& context) override;

 private:
  bool reported_ = false;
};

}  // namespace carom
