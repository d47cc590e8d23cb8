#pragma once

#include <optional>

#include "engine/config/Color.h"
#include "engine/splines/SplineMeshData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BezierSpline;

class MeshRenderer;

// A ribbon of fixed width along a Bezier spline, with optional half-disc end caps, an optional
// partial range and one vertex colour. Each rebuild replaces the previous mesh (and the mesh of a
// MeshRenderer on the same object); a failed one keeps it.
class BezierSplineMesh : public Component {
 public:
  // Builds from `spline`, or from the nearest spline on this object or above it when none is given.
  void UpdateMesh(BezierSpline* spline = nullptr);
  void SetMeshColor(const Color& color);
  // Stores the range and rebuilds; does not switch the partial range on.
  void SetPartialSplineValues(float start, float end);
  bool PartialSplineValuesAreValid() const;

  // The mesh of the last successful build, if any.
  const std::optional<SplineMeshData>& mesh() const { return mesh_; }

  float meshSegmentSize = 0.01f;
  float meshWidth = 0.5f;
  Color meshColor = Color::white();
  bool roundEnds = true;
  int roundEndVertexCount = 30;
  bool renderPartialSpline = false;
  float partialSplineStart = 0.0f;
  float partialSplineEnd = 1.0f;
  bool roundPartialEnds = true;
  Ref<BezierSpline> spline;
  bool hasGottenComponents = false;
  Ref<MeshRenderer> meshRenderer;

 private:
  void addCrossSection(const BezierSpline& source, float t, SplineMeshData& out) const;
  void addCap(const BezierSpline& source, float t, bool atStart, SplineMeshData& out) const;
  Vector3 toMeshSpace(Vector3 offsetFromSpline) const;

  std::optional<SplineMeshData> mesh_;
  Vector3 splineScale_ = Vector3::one();
};

}  // namespace carom
