/*
 * Places a mesh in the world and hands it to the draw list. submit() checks the mesh, transforms
 * and tints its vertices into a shared scratch vector while measuring their bounds, and uses those
 * bounds to ask for a texture of fitting size. The scratch is overwritten by the next mesh, so
 * nothing may hold on to it after the submit.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {
namespace {

SDL_Color meshColourToSdl(const Rgba& c) { return {c.red8(), c.green8(), c.blue8(), c.alpha8()}; }

// Filled by each mesh as it submits and copied into the draw list, so all meshes share one.
std::vector<SDL_Vertex>& vertexScratch() {
  static std::vector<SDL_Vertex> shared;
  return shared;
}

}  // namespace

bool Mesh::valid() const {
  if (triangles.size() % 3 != 0) return false;
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  return std::all_of(triangles.begin(), triangles.end(),
                     [n = static_cast<int>(vertices.size())](int i) { return i >= 0 && i < n; });
}

void MeshRenderer::submit(RenderContext& context) {
  if (mesh.triangles.empty()) return;
  // The loop below indexes colours and uvs by vertex, so the counts must be known to agree first.
  if (!mesh.valid()) {
    if (!reported_)
      Log::error("[MeshRenderer] mesh on \"" + gameObject()->name() + "\" is malformed; not drawn", gameObject());
    // Never cleared here, so a renderer logs once even if its mesh is later replaced by another
    // malformed one.
    reported_ = true;
    return;
  }
  const Rgba tint = sharedMaterial()->modulation();
  const Transform* t = transform();
  std::vector<SDL_Vertex>& scratch = vertexScratch();
  scratch.resize(mesh.vertices.size());
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 p = t->transformPoint(mesh.vertices[i]);
    const Rgba colour = (mesh.colors.empty() ? Rgba::white() : mesh.colors[i]) * tint;
    const Vector2 uv = mesh.uv.empty() ? Vector2{} : mesh.uv[i];
    scratch[i] = SDL_Vertex{{p.x, p.y}, meshColourToSdl(colour), {uv.x, uv.y}};
    // The first vertex seeds the bounds; starting from 0 would make a mesh from x = 5 to 7 measure
    // 7 wide instead of 2.
    minX = i == 0 ? p.x : std::min(minX, p.x);
    maxX = i == 0 ? p.x : std::max(maxX, p.x);
    minY = i == 0 ? p.y : std::min(minY, p.y);
    maxY = i == 0 ? p.y : std::max(maxY, p.y);
  }
  SDL_Texture* image = nullptr;
  if (!texture.empty()) {
    image = context.texture(texture, (maxX - minX) * context.pixelsPerUnit, (maxY - minY) * context.pixelsPerUnit);
    // A mesh that names a texture but gets none is skipped, not drawn in plain colours.
    if (!image) return;
  }
  context.draws.addWorldMesh(image, scratch, mesh.triangles, drawKey(), layerBit());
}

}  // namespace carom
