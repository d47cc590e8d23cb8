#pragma once

#include <vector>

#include "platform/animation/Keyframe.h"

namespace carom {

// A keyframed curve evaluated by cubic Hermite interpolation between neighbouring keys. Before the
// first key and after the last it holds the end values. An infinite tangent makes that segment a step
// that keeps the left key's value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (0, 0) to (1, 1).
  static AnimationCurve linear();

  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  // Time of the last key; 0 for an empty curve.
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Adds a key, keeping the keys in time order.
  void addKey(const Keyframe& key);
  // Moves every key later by offset seconds (earlier when negative).
  void shiftKeys(float offset);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace carom
