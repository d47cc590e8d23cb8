/*
 * Takes the mesh's vertices, widens the stored bounds to hold them and writes back one texture
 * coordinate per vertex. Without a renderer nothing happens.
 */
#include "ui/sprites/SetSVGUVs.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace carom {

void SetSVGUVs::applyUVs() {
  if (!targetMeshFilter) targetMeshFilter = getComponent<MeshRenderer>();
  MeshRenderer* renderer = targetMeshFilter.get();
  if (renderer == nullptr) return;
  meshVerts = renderer->mesh.vertices;
  for (const Vector2& vertex : meshVerts) {
    minVertex = {std::min(minVertex.x, vertex.x), std::min(minVertex.y, vertex.y)};
    maxVertex = {std::max(maxVertex.x, vertex.x), std::max(maxVertex.y, vertex.y)};
  }
  const float width = maxVertex.x - minVertex.x;
  // Written as a negation so that a width that is not a number is refused along with zero, before
  // the divisions below.
  if (!(width > 0.0f)) {
    // A flat mesh would get endless coordinates; it keeps the ones it has.
    KDebug::LogError("[SetSVGUVs] The mesh on " + gameObject()->name() + " has no width; its UVs stay as they are",
                     gameObject());
    return;
  }
  meshUVs.clear();
  for (const Vector2& vertex : meshVerts) {
    // With bounds from (0, 0) to (4, 2), the corner (4, 2) maps to (1, 0.5).
    meshUVs.push_back({(vertex.x - minVertex.x) / width, (vertex.y - minVertex.y) / width});
  }
  renderer->mesh.uv = meshUVs;
}

}  // namespace carom
