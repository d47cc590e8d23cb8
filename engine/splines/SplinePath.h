#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

class Transform;

// A smooth path through the world positions of the object's children, measured by distance so
// that items can be placed along it. The children are read once; the curves are built on first use.
class SplinePath : public Component {
 public:
  // The path point `distance` along it; past either end, that end.
  Vector3 pointOnCurveAtDistance(float distance);
  // A fraction of the whole length; the curves are built first so the length is known.
  Vector3 pointOnCurveAtLerp(float lerp);
  void placeOnCurve(Transform* item, float lerp);
  Vector3 startOfCurve() { return pointOnCurveAtDistance(0.0f); }
  // Moves each child to its cached position with x and z scaled, then makes sure the curves exist.
  void generateSpline(float widthFactor, float heightFactor);
  // The children's world positions as "x,y,z", joined by a TAB.
  std::string keypointString() const;

  void cachePoints();
  void LoadCurve();
  void SmoothCurve();

  std::vector<Vector3> originalPoints;
  bool firstRun = true;
  // Tangent smoothing of the key curves: 0 averages the slopes on both sides of a key, toward 1
  // follows the incoming slope, toward -1 the outgoing one.
  float smoothNess = 0.0f;
  int samples = 100;
  bool hasGeneratedCurves = false;
  AnimationCurve xCurve, yCurve, zCurve;
  bool hasGeneratedResultantCurves = false;
  AnimationCurve resultantXCurve, resultantYCurve, resultantZCurve;
  // 0 until the distance curves exist.
  float curveLength = 0.0f;

 private:
  Vector3 keyPoint(float time) const;
};

}  // namespace carom
