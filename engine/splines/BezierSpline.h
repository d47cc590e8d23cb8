#pragma once

#include <vector>

#include "engine/splines/BezierControlPointMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class BezierSplineMesh;

// A piecewise cubic Bezier curve in the local space of its object: knot, handle, handle, knot ...,
// so n curves have 3n + 1 points and n + 1 knot modes. When it starts it rebuilds its meshes.
class BezierSpline : public Component {
 public:
  bool Loop() const { return loop; }
  // Setting true also gives the last knot the first knot's mode and re-joins the ends.
  void SetLoop(bool value);
  int ControlPointCount() const { return static_cast<int>(points.size()); }
  // The number of curves.
  int PointCount() const { return (ControlPointCount() - 1) / 3; }
  const std::vector<Ref<BezierSplineMesh>>& Meshes() const { return meshes; }

  // World position, world derivative (rotation and scale, no translation) and its direction at t
  // in 0..1 over the whole spline. A spline without a whole curve answers zero.
  Vector3 GetPoint(float t) const;
  Vector3 GetVelocity(float t) const;
  Vector3 GetDirection(float t) const { return GetVelocity(t).normalized(); }

  Vector3 GetControlPoint(int index) const { return points[static_cast<std::size_t>(index)]; }
  // Moves a point; moving a knot drags its handles along. Then re-derives the partner handle.
  void SetControlPoint(int index, Vector3 point);
  BezierControlPointMode GetControlPointMode(int index) const;
  void SetControlPointMode(int index, BezierControlPointMode mode);
  void EnforceMode(int index);

  // Appends a curve one unit apart along x.
  void AddPoint();
  // Removes the knot at `index` with its handles. Handles, indices out of range and the last curve
  // are refused with a log line; the end knots go with their neighbouring handle so the layout
  // stays knot, handle, handle, knot.
  void DeletePoint(int index);
  // One curve from (1, 0, 0) to (4, 0, 0), both knots free.
  void Reset();

  // The summed chord length at steps of `calculationGranularity` (scaled by the lossy scale);
  // 0 unless the granularity lies in (0, 1]; steps finer than 1e-5 are taken as 1e-5.
  float GetWorldSpaceLength(float calculationGranularity) const;

  std::vector<Vector3> points;
  std::vector<BezierControlPointMode> modes;
  bool loop = false;
  std::vector<Ref<BezierSplineMesh>> meshes;

 protected:
  void start() override;

 private:
  // The first control point of the curve that holds t, and t within it.
  int curveStart(float& t) const;
};

}  // namespace carom
