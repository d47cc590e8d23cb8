#pragma once

#include <cstdint>
#include <vector>

namespace carom {

// Sine and cosine read from a table of whole steps (no interpolation): the floating decorations
// call it every frame instead of the trigonometric functions. Main thread only.
class SinCosLUT {
 public:
  // Degrees per table step of the shared table (1440 entries).
  static constexpr float DEFAULT_PRECISION = 0.25f;

  SinCosLUT() { Setup(DEFAULT_PRECISION); }
  explicit SinCosLUT(float precision) { Setup(precision); }

  // Rebuilds the table at `precision` degrees per step. A precision outside (0, 360] cannot make a
  // table; it is refused with a log line and the default precision is used instead.
  void Setup(float precision);

  // Angles in radians. The entry at or below the angle; any finite angle gives an entry in range,
  // a non-finite one gives entry 0.
  float Sin(float theta) const { return sinLUT_[stepIndex(theta)]; }
  float Cos(float theta) const { return sinLUT_[(quadrant_ + stepIndex(theta)) % period_]; }

  static float Sine(float theta) { return GetDefaultInstance().Sin(theta); }
  static float Cosine(float theta) { return GetDefaultInstance().Cos(theta); }
  // The shared table at the default precision, made on first use and kept for the process.
  static const SinCosLUT& GetDefaultInstance();

  int GetPeriod() const { return period_; }
  float GetPrecision() const { return precision_; }
  const std::vector<float>& GetSinLUT() const { return sinLUT_; }

 private:
  int stepIndex(float theta) const;

  std::vector<float> sinLUT_;
  float precision_ = DEFAULT_PRECISION;
  std::int32_t period_ = 0;
  std::int32_t quadrant_ = 0;
  float deg2rad_ = 0;
  float rad2deg_ = 0;
  // Beyond these magnitudes an angle is reduced with a remainder instead of the step loop, so the
  // loop always ends and the step count never overflows.
  float loopBound_ = 0;
  float reduceBound_ = 0;
};

}  // namespace carom
