#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/CurveSegments.h"

namespace carom {
namespace {

// Times that walk forward in small steps, wrap to the start as a looping hop does, jump back into
// the middle and land on keys and outside the curve.
std::vector<float> readingOrder() {
  std::vector<float> times;
  for (int lap = 0; lap < 2; ++lap) {
    for (int i = -3; i <= 33; ++i) times.push_back(static_cast<float>(i) / 30.0f);
  }
  for (float t : {0.7f, 0.2f, 0.5f, 0.5f, 0.15f, 0.85f, 1.0f, 0.0f, -1.0f, 2.0f, 0.45f}) times.push_back(t);
  return times;
}

TEST(CurveSegments, ReadsAsTheCurveItWasLaidOutFrom) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::vector<Keyframe> keys;
  } cases[] = {
      {"flat hop", {{0.0f, 0.0f}, {0.5f, 0.22f}, {1.0f, 0.0f}}},
      {"squash", {{0.0f, 1.12f}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 1.12f}}},
      {"tangents over a long span", {{0.0f, 0.0f, 3.0f, 3.0f}, {2.0f, 1.0f, -1.0f, 0.5f}, {2.5f, 4.0f, 2.0f, 2.0f}}},
      {"a step", {{0.0f, 1.0f, 0.0f, inf}, {0.5f, 3.0f, 0.0f, 0.0f}, {1.0f, 2.0f}}},
      {"two keys at one time", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 5.0f}, {1.0f, 0.0f}}},
      {"one key", {{0.3f, 7.0f}}},
  };
  for (const auto& c : cases) {
    const AnimationCurve curve(c.keys);
    CurveSegments segments;
    segments.assign(AnimationCurve({{0.0f, 9.0f}, {4.0f, -9.0f}}));
    segments.evaluate(3.5f);
    segments.assign(curve);  // laid out again over the storage of another curve
    for (float t : readingOrder()) EXPECT_NEAR(segments.evaluate(t), curve.evaluate(t), 1e-5f) << c.name << " at " << t;
  }
}

TEST(CurveSegments, AnEmptyCurveReadsZeroAndSaysItIsEmpty) {
  CurveSegments segments;
  segments.assign(AnimationCurve());
  EXPECT_TRUE(segments.empty());
  EXPECT_EQ(segments.evaluate(0.5f), 0.0f);
  segments.assign(AnimationCurve::linear());
  EXPECT_FALSE(segments.empty());
}

}  // namespace
}  // namespace carom
