/*
 * Turns the children's positions into a path that can be read by distance. Three stages feed each
 * other: the positions are cached once, one curve per axis is keyed over a time of 0 to 1, and
 * these are smoothed and sampled into a second set keyed by the distance travelled. The distance
 * lookups run the stages on demand, guarded by the flags, so later changes to the children do not
 * show in the path by themselves.
 */
#include "engine/splines/SplinePath.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

namespace {
// One curve's keys, gathered in time order; a key at the time of the one before is left out.
struct KeyList {
  std::vector<Keyframe> keys;
  void add(float time, float value) {
    // Equal times would make the slopes in smoothed() divide by zero; this happens when two
    // samples fall on the same point and the distance does not grow.
    if (!keys.empty() && keys.back().time == time) return;
    keys.push_back({time, value, 0.0f, 0.0f});
  }
};

// Cubic keys with tangents from the neighbouring slopes, biased by `weight`.
AnimationCurve smoothed(std::vector<Keyframe> keys, float weight) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool hasBefore = i > 0;
    const bool hasAfter = i + 1 < keys.size();
    if (!hasBefore && !hasAfter) break;
    const float before = hasBefore ? (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time) : 0.0f;
    const float after = hasAfter ? (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time) : 0.0f;
    float tangent = before;
    if (!hasBefore) tangent = after;
    // With slopes 2 before and 4 after, a weight of 0 gives 3 and a weight of 0.5 gives 0.75 * 2 +
    // 0.25 * 4 = 2.5.
    if (hasBefore && hasAfter) tangent = 0.5f * (1.0f + weight) * before + 0.5f * (1.0f - weight) * after;
    keys[i].inTangent = tangent;
    keys[i].outTangent = tangent;
  }
  return AnimationCurve(std::move(keys));
}
}  // namespace

void SplinePath::cachePoints() {
  if (!firstRun) return;
  originalPoints.clear();
  for (const Transform* child : transform()->children()) originalPoints.push_back(child->position());
  firstRun = false;
}

void SplinePath::LoadCurve() {
  if (transform()->childCount() == 0) return;
  if (originalPoints.empty()) cachePoints();
  if (originalPoints.empty()) return;
  KeyList x, y, z;
  // Spreads the points evenly over 0..1: five points lie 0.25 apart.
  const float step = originalPoints.size() > 1 ? 1.0f / static_cast<float>(originalPoints.size() - 1) : 0.0f;
  float time = 0.0f;
  for (const Vector3& point : originalPoints) {
    x.add(time, point.x);
    y.add(time, point.y);
    z.add(time, point.z);
    time += step;
  }
  xCurve = AnimationCurve(std::move(x.keys));
  yCurve = AnimationCurve(std::move(y.keys));
  zCurve = AnimationCurve(std::move(z.keys));
  hasGeneratedCurves = true;
}

Vector3 SplinePath::keyPoint(float time) const {
  return {xCurve.evaluate(time), yCurve.evaluate(time), zCurve.evaluate(time)};
}

void SplinePath::SmoothCurve() {
  if (transform()->childCount() == 0) return;
  if (originalPoints.empty()) cachePoints();
  if (originalPoints.empty()) return;
  if (!hasGeneratedCurves) LoadCurve();
  // Only tangents change here, and they derive from times and values, so smoothing again with the
  // same weight gives the same curves.
  xCurve = smoothed(xCurve.keys(), smoothNess);
  yCurve = smoothed(yCurve.keys(), smoothNess);
  zCurve = smoothed(zCurve.keys(), smoothNess);

  KeyList x, y, z;
  curveLength = 0.0f;
  // Starting from the first sample's own position makes its distance 0, so the distance curves
  // begin at 0.
  Vector3 previous = keyPoint(0.0f);
  const float step = samples > 1 ? 1.0f / static_cast<float>(samples - 1) : 0.0f;
  float time = 0.0f;
  for (int i = 0; i < samples; ++i) {
    const Vector3 point = keyPoint(time);
    curveLength += Vector3::distance(previous, point);
    x.add(curveLength, point.x);
    y.add(curveLength, point.y);
    z.add(curveLength, point.z);
    previous = point;
    time += step;
  }
  resultantXCurve = smoothed(std::move(x.keys), 0.0f);
  resultantYCurve = smoothed(std::move(y.keys), 0.0f);
  resultantZCurve = smoothed(std::move(z.keys), 0.0f);
  hasGeneratedResultantCurves = true;
}

Vector3 SplinePath::pointOnCurveAtDistance(float distance) {
  if (!hasGeneratedResultantCurves) SmoothCurve();
  return {resultantXCurve.evaluate(distance), resultantYCurve.evaluate(distance), resultantZCurve.evaluate(distance)};
}

Vector3 SplinePath::pointOnCurveAtLerp(float lerp) {
  if (!hasGeneratedResultantCurves) SmoothCurve();
  return pointOnCurveAtDistance(curveLength * lerp);
}

void SplinePath::placeOnCurve(Transform* item, float lerp) {
  if (item) item->setPosition(pointOnCurveAtLerp(lerp));
}

// The factors apply to the cached positions, not the current ones, so repeated calls do not build
// up: a cached x of 3 with factor 2 is 6 each time.
void SplinePath::generateSpline(float widthFactor, float heightFactor) {
  cachePoints();
  const std::vector<Transform*>& children = transform()->children();
  if (originalPoints.size() != children.size()) KDebug::LogError("Bad transform count in this spline");
  // Children may have come or gone since the caching; only those with a cached position are moved.
  for (std::size_t i = 0; i < children.size() && i < originalPoints.size(); ++i) {
    const Vector3 cached = originalPoints[i];
    children[i]->setPosition({cached.x * widthFactor, cached.y, cached.z * heightFactor});
  }
  LoadCurve();
  SmoothCurve();
}

std::string SplinePath::keypointString() const {
  std::string text;
  for (const Transform* child : transform()->children()) {
    if (!text.empty()) text += '\t';
    const Vector3 p = child->position();
    text += fmt::format("{},{},{}", p.x, p.y, p.z);
  }
  return text;
}

}  // namespace carom
