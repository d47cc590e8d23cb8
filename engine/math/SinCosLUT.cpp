/*
 * Samples one turn of sine into a table and turns angles into indexes; cosine reads the same table
 * a quarter turn ahead. `Setup` derives the step factors and bounds that `stepIndex` relies on, so
 * both constructors run it.
 */
#include "engine/math/SinCosLUT.h"

#include <cmath>

#include "engine/logging/KDebug.h"

namespace carom {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr double kTwoPiExact = 6.283185307179586;
// Below this many radians under zero the angle is raised a turn at a time, as the table always did.
constexpr float kNegativeLoopRadians = 1024.0f;
// Step counts stay well inside 32 bits.
constexpr float kLargestSteps = 1073741824.0f;
}  // namespace

void SinCosLUT::Setup(float precision) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(precision > 0.0f && precision <= 360.0f)) {
    KDebug::LogError(
        fmt::format("[SinCosLUT] Precision {} cannot make a table; using {}", precision, DEFAULT_PRECISION));
    precision = DEFAULT_PRECISION;
  }
  precision_ = precision;
  deg2rad_ = precision * 0.017453292f;
  rad2deg_ = 57.29578f / precision;
  // At 0.25 degrees this gives 1440 steps and a quadrant of 360.
  period_ = static_cast<std::int32_t>(360.0f / precision);
  quadrant_ = period_ >> 2;
  reduceBound_ = kLargestSteps / rad2deg_;
  loopBound_ = -std::fmin(kNegativeLoopRadians, reduceBound_);

  sinLUT_.assign(static_cast<std::size_t>(period_), 0.0f);
  for (std::int32_t i = 0; i < period_; ++i) {
    const float angle = deg2rad_ * static_cast<float>(i);
    sinLUT_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(static_cast<double>(angle)));
  }
}

int SinCosLUT::stepIndex(float theta) const {
  if (!std::isfinite(theta)) return 0;
  if (theta < loopBound_ || theta >= reduceBound_) {
    // The remainder keeps the sign of the angle, so a negative one still needs the loop below.
    theta = static_cast<float>(std::fmod(static_cast<double>(theta), kTwoPiExact));
  }
  while (theta < 0.0f) theta += kTwoPi;
  // At the default precision 7.0 radians is step 1604, which wraps to 164; -1.0 is first raised to
  // about 5.283 and gives 1210.
  const auto steps = static_cast<std::int32_t>(theta * rad2deg_);
  return steps % period_;
}

const SinCosLUT& SinCosLUT::GetDefaultInstance() {
  static const SinCosLUT instance;
  return instance;
}

}  // namespace carom
