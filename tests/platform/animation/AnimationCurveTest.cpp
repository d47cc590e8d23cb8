/*
 * Pins AnimationCurve::evaluate to results worked out by hand. Each key is written as time, value,
 * in tangent and out tangent.
 */
#include "platform/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace carom {
namespace {

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
  // With values 0 and 1 and slopes 0 and 2 the Hermite sum is 3t² - 2t³ + 2(t³ - t²), which is
  // exactly t².
  const AnimationCurve easeIn({{0, 0, 0, 0}, {1, 1, 2, 2}});
  const AnimationCurve cubicOut({{0, 0, 3, 3}, {1, 1, 0, 0}});
  const AnimationCurve line = AnimationCurve::linear();
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_NEAR(easeIn.evaluate(t), t * t, 1e-5f) << t;
    EXPECT_NEAR(cubicOut.evaluate(t), 1.0f - std::pow(1.0f - t, 3.0f), 1e-5f) << t;
    EXPECT_NEAR(line.evaluate(t), t, 1e-6f) << t;
  }
}

TEST(AnimationCurve, ScalesTangentsByTheSegmentLength) {
  // A straight line through keys spaced 2 apart needs slope 0.5 on both sides.
  const AnimationCurve stretched({{2, 1, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}});
  // The later key was passed first, so this holds only if keys are ordered by time.
  EXPECT_NEAR(stretched.evaluate(0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(stretched.evaluate(1.5f), 0.75f, 1e-6f);
}

TEST(AnimationCurve, HoldsEndValuesAndStepsOnInfiniteTangents) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinite out tangent holds 2 up to the next key, so 0.75 reads 2, with no blend towards 3.
  const AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 2, 0, inf}, {1, 3, 0, 0}});
  EXPECT_FLOAT_EQ(curve.evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(1.2f), 3.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 2.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace carom
