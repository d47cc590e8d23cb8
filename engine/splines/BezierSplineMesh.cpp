/*
 * Builds a flat ribbon mesh along a Bezier spline by walking the curve parameter from start to end
 * and laying a pair of vertices across the curve at each step. Caps are fans appended behind the
 * ribbon's vertices, and normals and colours are filled in once the vertex count is final.
 * Rebuilds run through UpdateMesh, which must set the spline scale before the helpers divide by
 * it. The finished data goes to the renderer, if there is one, and then becomes the stored mesh.
 */
#include "engine/splines/BezierSplineMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/logging/KDebug.h"
#include "engine/splines/BezierSpline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace carom {

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

bool approximately(float a, float b) { return std::fabs(a - b) < 1e-6f; }

float unsignedAngleDegrees(Vector3 from, Vector3 to) {
  const float magnitudes = from.magnitude() * to.magnitude();
  // A zero-length direction has no angle; answering 0 avoids a division by zero.
  if (magnitudes < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1 or -1, where acos has no result, hence the clamp.
  return std::acos(std::clamp(Vector3::dot(from, to) / magnitudes, -1.0f, 1.0f)) * kDegreesPerRadian;
}
}  // namespace

bool BezierSplineMesh::PartialSplineValuesAreValid() const {
  if (!renderPartialSpline) return true;
  return partialSplineStart >= 0.0f && partialSplineStart <= 1.0f && partialSplineEnd >= 0.0f &&
         partialSplineEnd <= 1.0f && partialSplineStart <= partialSplineEnd;
}

void BezierSplineMesh::SetMeshColor(const Color& color) {
  meshColor = color;
  UpdateMesh(spline.get());
}

void BezierSplineMesh::SetPartialSplineValues(float start, float end) {
  partialSplineStart = start;
  partialSplineEnd = end;
  UpdateMesh(spline.get());
}

Vector3 BezierSplineMesh::toMeshSpace(Vector3 offset) const {
  // The plane offsets divide by the crossed scale axes, as the meshes were always laid out.
  return {offset.x / splineScale_.y, offset.y / splineScale_.x, offset.z / splineScale_.z};
}

// Turns the direction a quarter turn in the plane to get the sideways arm: a direction of (1, 0,
// 0) with width 0.5 gives (0, 0.5, 0), so the vertices come as left edge, then right edge. The
// triangle indices rely on that order.
void BezierSplineMesh::addCrossSection(const BezierSpline& source, float t, SplineMeshData& out) const {
  const Vector3 width = source.GetDirection(t).normalized() * meshWidth;
  const Vector3 side{-width.y, width.x, width.z};
  const Vector3 offset = source.GetPoint(t) - source.transform()->position();
  out.vertices.push_back(toMeshSpace(offset + side));
  out.vertices.push_back(toMeshSpace(offset - side));
}

void BezierSplineMesh::addCap(const BezierSpline& source, float t, bool atStart, SplineMeshData& out) const {
  const Vector3 direction = source.GetDirection(t);
  // The angle from acos lies in 0..180 and cannot tell up from down; the sign of y does: (0, -1,
  // 0) becomes -90.
  const float sign = direction.y < 0.0f ? -1.0f : 1.0f;
  const float rotation = sign * unsignedAngleDegrees(Vector3::right(), direction) + (atStart ? 180.0f : 0.0f);
  const Vector3 centre = source.GetPoint(t) - source.transform()->position();

  const int first = static_cast<int>(out.vertices.size());
  out.vertices.push_back(toMeshSpace(centre));
  const float stepDegrees = roundEndVertexCount > 1 ? 180.0f / static_cast<float>(roundEndVertexCount - 1) : 0.0f;
  for (int i = 0; i < roundEndVertexCount; ++i) {
    // Up turned about -z by the angle: clockwise in the plane.
    const float angle = (stepDegrees * static_cast<float>(i) - rotation) / kDegreesPerRadian;
    const Vector3 arm{std::sin(angle), std::cos(angle), 0.0f};
    out.vertices.push_back(toMeshSpace(centre + arm * meshWidth));
  }
  const int count = static_cast<int>(out.vertices.size());
  // The fan shares the centre at `first`: 30 rim points after it give 29 triangles.
  for (int j = first; j <= count - 3; ++j) out.triangles.insert(out.triangles.end(), {first, j + 1, j + 2});
}

void BezierSplineMesh::UpdateMesh(BezierSpline* source) {
  // The lookup runs once, even when it finds no renderer; one added later is not picked up while
  // the flag stays set.
  if (!hasGottenComponents) {
    meshRenderer = Ref<MeshRenderer>(gameObject()->getComponent<MeshRenderer>());
    hasGottenComponents = true;
  }
  if (!source) source = gameObject()->getComponentInParent<BezierSpline>(true);
  if (!source) {
    KDebug::LogError("[BezierSplineMesh] Could not find an associated BezierSpline");
    return;
  }
  spline = Ref<BezierSpline>(source);
  splineScale_ = source->transform()->lossyScale();

  float start = 0.0f;
  float end = 1.0f;
  if (renderPartialSpline) {
    if (!PartialSplineValuesAreValid()) {
      KDebug::LogError(
          "[BezierSplineMesh] The partial spline values are configured incorrectly. Both values need to be within "
          "the 0-1 range and the start value needs to be lower than the end value.");
      return;
    }
    start = partialSplineStart;
    end = partialSplineEnd;
  }

  SplineMeshData built;
  built.name = "SplineMesh";
  // A step of 0 or less, or a point without direction, would never move on.
  for (float t = start; t < end && meshSegmentSize > 0.0f;) {
    addCrossSection(*source, t, built);
    const float speed = source->GetDirection(t).magnitude();
    if (speed <= 0.0f) break;
    const float next = t + meshSegmentSize / speed;
    // A step too small to change a float would repeat the same t forever.
    if (next <= t) break;
    t = next;
  }
  // The steps need not land on the end, so the last cross section is placed there explicitly.
  addCrossSection(*source, end, built);

  // Counted before the caps are added, so that the strip does not run on into their vertices. Four
  // vertices give the triangles 0, 2, 1 and 1, 2, 3.
  const int ribbonVertices = static_cast<int>(built.vertices.size());
  for (int i = 0; i < ribbonVertices - 3; i += 2)
    built.triangles.insert(built.triangles.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});

  if (roundEnds) {
    if (roundPartialEnds || approximately(start, 0.0f)) addCap(*source, start, true, built);
    if (roundPartialEnds || approximately(end, 1.0f)) addCap(*source, end, false, built);
  }
  built.normals.assign(built.vertices.size(), Vector3{0.0f, 0.0f, -1.0f});
  built.colors.assign(built.vertices.size(), meshColor);
  if (MeshRenderer* renderer = meshRenderer.get()) {
    Mesh drawn;
    drawn.triangles = built.triangles;
    for (const Vector3& v : built.vertices) drawn.vertices.push_back(v.xy());
    drawn.colors.assign(built.vertices.size(), Rgba{meshColor.r, meshColor.g, meshColor.b, meshColor.a});
    renderer->mesh = std::move(drawn);
  }
  mesh_ = std::move(built);
}

}  // namespace carom
