/*
 * Turns a keyed curve into cubic pieces once, in assign(), so that evaluate() only has to find the
 * piece, starting from the last one used, and compute a polynomial.
 */
#include "platform/animation/CurveSegments.h"

#include <cmath>

#include "platform/animation/AnimationCurve.h"

namespace carom {

void CurveSegments::assign(const AnimationCurve& curve) {
  const std::vector<Keyframe>& keys = curve.keys();
  segments_.clear();
  last_ = 0;
  keyCount_ = keys.size();
  if (keys.empty()) return;
  firstTime_ = keys.front().time;
  firstValue_ = keys.front().value;
  lastTime_ = keys.back().time;
  lastValue_ = keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Keyframe& k0 = keys[i];
    const Keyframe& k1 = keys[i + 1];
    // Keys at one time meet in a jump: the later key starts the next segment.
    if (!(k1.time > k0.time)) continue;
    Segment segment{k0.time, k1.time, k1.time - k0.time};
    // A non-finite tangent on either side makes a step: only the constant term is set, to the
    // earlier key's value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
      segment.d = k0.value;
    } else {
      // Tangents are per second but s runs from 0 to 1: slope 3 over 0.5 seconds becomes 1.5.
      const float m0 = segment.span * k0.outTangent;
      const float m1 = segment.span * k1.inTangent;
      segment.a = 2.0f * k0.value + m0 - 2.0f * k1.value + m1;
      segment.b = -3.0f * k0.value - 2.0f * m0 + 3.0f * k1.value - m1;
      segment.c = m0;
      segment.d = k0.value;
    }
    segments_.push_back(segment);
  }
}

float CurveSegments::evaluate(float time) {
  if (keyCount_ == 0) return 0.0f;
  if (time <= firstTime_) return firstValue_;
  if (time >= lastTime_) return lastValue_;
  // The search below only walks forward, so a time before the remembered segment starts again at
  // the first.
  if (last_ >= segments_.size() || time < segments_[last_].start) last_ = 0;
  while (time >= segments_[last_].end) ++last_;
  const Segment& at = segments_[last_];
  const float s = (time - at.start) / at.span;
  return ((at.a * s + at.b) * s + at.c) * s + at.d;
}

}  // namespace carom
