#pragma once

#include <cstddef>
#include <vector>

namespace carom {

class AnimationCurve;

// A curve laid out once as one cubic per segment between its keys, for a value read every frame:
// the segment last read is tried first, so a time that moves on in small steps finds its segment
// without a search, and the cubic is summed in Horner form. It holds the curve's end values outside
// its keys and keeps a step segment's left value, as the curve does.
class CurveSegments {
 public:
  CurveSegments() = default;

  // Lays out the curve, reusing the storage of the one before.
  void assign(const AnimationCurve& curve);
  bool empty() const { return keyCount_ == 0; }
  // Remembers the segment it found, for the next read.
  float evaluate(float time);

 private:
  struct Segment {
    float start = 0.0f;
    float end = 0.0f;
    float span = 1.0f;
    // value = ((a s + b) s + c) s + d, s = (time - start) / span
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
  };

  std::vector<Segment> segments_;
  std::size_t keyCount_ = 0;
  float firstTime_ = 0.0f;
  float firstValue_ = 0.0f;
  float lastTime_ = 0.0f;
  float lastValue_ = 0.0f;
  std::size_t last_ = 0;
};

}  // namespace carom
