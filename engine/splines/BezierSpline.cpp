/*
 * Keeps and evaluates a chain of cubic curves. Knots sit at indices 0, 3, 6 and so on with two
 * handles between neighbours, so adjoining curves share a knot, and modes holds one entry per
 * knot. Evaluation goes through curveStart, which maps t for the whole spline to one curve. Edits
 * change points or modes and then call EnforceMode where a handle may need correcting. While loop
 * is set, edits keep the last knot and its mode equal to the first.
 */
#include "engine/splines/BezierSpline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/splines/Bezier.h"
#include "engine/splines/BezierSplineMesh.h"
#include "platform/core/Transform.h"

namespace carom {

namespace {
constexpr float kFinestGranularity = 1e-5f;

bool outOfRange(int index, std::size_t count) {
  if (index >= 0 && static_cast<std::size_t>(index) < count) return false;
  KDebug::LogError(fmt::format("[BezierSpline] Control point index {} is out of range", index));
  return true;
}
}  // namespace

void BezierSpline::SetLoop(bool value) {
  loop = value;
  if (value && !points.empty() && !modes.empty()) {
    modes.back() = modes.front();
    // Writing the first point onto itself gives a delta of zero, so no handle shifts, but the loop
    // branch puts the last knot on the first and EnforceMode then fits the handles around it.
    SetControlPoint(0, points[0]);
  }
}

int BezierSpline::curveStart(float& t) const {
  if (t >= 1.0f) {
    t = 1.0f;
    return ControlPointCount() - 4;
  }
  t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(PointCount());
  const int curve = static_cast<int>(t);
  t -= static_cast<float>(curve);
  return curve * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
  if (PointCount() < 1) return Vector3::zero();
  const auto i = static_cast<std::size_t>(curveStart(t));
  return transform()->transformPoint(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

Vector3 BezierSpline::GetVelocity(float t) const {
  if (PointCount() < 1) return Vector3::zero();
  const auto i = static_cast<std::size_t>(curveStart(t));
  const Vector3 local = Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t);
  // transformPoint adds the translation; subtracting the position leaves a vector that is only
  // rotated and scaled.
  return transform()->transformPoint(local) - transform()->position();
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
  if (outOfRange(index, points.size())) return;
  const int count = ControlPointCount();
  const auto at = [this](int i) -> Vector3& { return points[static_cast<std::size_t>(i)]; };
  // A knot carries its handles with it: moving knot 3 by (0, 2, 0) shifts points 2 and 4 by the
  // same. In a loop of 7 points, moving point 0 shifts 1 and 5 and also places 6.
  if (index % 3 == 0) {
    const Vector3 delta = point - at(index);
    if (loop && count >= 4 && index == 0) {
      at(1) += delta;
      at(count - 2) += delta;
      at(count - 1) = point;
    } else if (loop && count >= 4 && index == count - 1) {
      at(0) = point;
      at(1) += delta;
      at(index - 1) += delta;
    } else {
      if (index > 0) at(index - 1) += delta;
      if (index + 1 < count) at(index + 1) += delta;
    }
  }
  at(index) = point;
  EnforceMode(index);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
  // Points 2, 3 and 4 give 1, so a knot and its handles share a mode. An index of -1 would give 0,
  // hence the separate test for negatives.
  const int modeIndex = (index + 1) / 3;
  if (index < 0 || static_cast<std::size_t>(modeIndex) >= modes.size()) return BezierControlPointMode::Free;
  return modes[static_cast<std::size_t>(modeIndex)];
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
  const int modeIndex = (index + 1) / 3;
  if (index < 0 || outOfRange(modeIndex, modes.size())) return;
  modes[static_cast<std::size_t>(modeIndex)] = mode;
  if (loop) {
    if (modeIndex == 0) modes.back() = mode;
    if (static_cast<std::size_t>(modeIndex) == modes.size() - 1) modes.front() = mode;
  }
  EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
  const int modeIndex = (index + 1) / 3;
  if (index < 0 || static_cast<std::size_t>(modeIndex) >= modes.size()) return;
  const BezierControlPointMode mode = modes[static_cast<std::size_t>(modeIndex)];
  const int lastMode = static_cast<int>(modes.size()) - 1;
  if (mode == BezierControlPointMode::Free || (!loop && (modeIndex == 0 || modeIndex == lastMode))) return;

  const int count = ControlPointCount();
  const int middle = modeIndex * 3;
  int fixed;
  int enforced;
  // The handle on the edited side stays and the opposite one moves; a knot's own index keeps the
  // handle before it. In a loop the neighbours wrap: with 7 points, 5 comes before point 0 and 1
  // comes after point 6.
  if (index <= middle) {
    fixed = middle - 1 < 0 ? count - 2 : middle - 1;
    enforced = middle + 1 >= count ? 1 : middle + 1;
  } else {
    fixed = middle + 1 >= count ? 1 : middle + 1;
    enforced = middle - 1 < 0 ? count - 2 : middle - 1;
  }
  if (middle >= count || fixed < 0 || enforced < 0 || fixed >= count || enforced >= count) return;

  const Vector3 knot = points[static_cast<std::size_t>(middle)];
  Vector3 tangent = knot - points[static_cast<std::size_t>(fixed)];
  // Mirrored takes over the fixed handle's distance, Aligned keeps the enforced handle's own. For
  // a knot at (3, 0, 0), a fixed handle at (2, 0, 0) and the other at (3, 4, 0), Mirrored gives
  // (4, 0, 0) and Aligned (7, 0, 0).
  if (mode == BezierControlPointMode::Aligned) {
    tangent = tangent.normalized() * Vector3::distance(knot, points[static_cast<std::size_t>(enforced)]);
  }
  points[static_cast<std::size_t>(enforced)] = knot + tangent;
}

void BezierSpline::AddPoint() {
  const Vector3 last = points.empty() ? Vector3::zero() : points.back();
  for (int step = 1; step <= 3; ++step) points.push_back({last.x + static_cast<float>(step), last.y, last.z});
  modes.push_back(modes.empty() ? BezierControlPointMode::Free : modes.back());
  // The former last knot now has an outgoing handle to fit: going from 4 points to 7, this is
  // index 3.
  EnforceMode(ControlPointCount() - 4);
  if (loop) {
    points.back() = points.front();
    modes.back() = modes.front();
    EnforceMode(0);
  }
}

void BezierSpline::DeletePoint(int index) {
  if (index % 3 != 0) {
    KDebug::LogError(
        "[BezierSpline] Tried to delete an invalid index. You can only delete spline points, you can't delete their "
        "curve shape handles");
    return;
  }
  if (outOfRange(index, points.size())) return;
  if (PointCount() < 2) {
    KDebug::LogError("[BezierSpline] Tried to delete a point of its only curve; a spline keeps at least one curve");
    return;
  }
  const int count = ControlPointCount();
  // The first knot goes with its handle and the next knot's incoming handle, the last knot with its
  // handle and the previous knot's outgoing one, any other knot with both of its handles.
  const int first = index == 0 ? 0 : (index == count - 1 ? count - 3 : index - 1);
  // Of 7 points, index 0 removes 0 to 2, index 3 removes 2 to 4 and index 6 removes 4 to 6.
  // Removing three keeps the knots at multiples of 3.
  points.erase(points.begin() + first, points.begin() + first + 3);
  modes.erase(modes.begin() + index / 3);
  if (loop) {
    points.back() = points.front();
    modes.back() = modes.front();
    EnforceMode(0);
  }
}

void BezierSpline::Reset() {
  points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

float BezierSpline::GetWorldSpaceLength(float calculationGranularity) const {
  // A granularity of 0 or less would never advance, and NaN never compares.
  if (!(calculationGranularity > 0.0f && calculationGranularity <= 1.0f)) return 0.0f;
  // Finer steps add nothing at float precision, and a step too small to move the sum would never end.
  calculationGranularity = std::max(calculationGranularity, kFinestGranularity);
  const Vector3 scale = transform()->lossyScale();
  Vector3 previous = Vector3::scale(GetPoint(0.0f), scale);
  float length = 0.0f;
  for (float t = calculationGranularity; t <= 1.0f; t += calculationGranularity) {
    const Vector3 point = Vector3::scale(GetPoint(t), scale);
    length += Vector3::distance(previous, point);
    previous = point;
  }
  return length;
}

void BezierSpline::start() {
  // Loops over a copy, so a change to meshes during UpdateMesh cannot invalidate the iteration.
  const std::vector<Ref<BezierSplineMesh>> targets = meshes;
  for (const Ref<BezierSplineMesh>& mesh : targets) {
    if (BezierSplineMesh* target = mesh.get()) target->UpdateMesh(this);
  }
}

}  // namespace carom
