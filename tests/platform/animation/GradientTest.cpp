/*
 * Checks how Gradient reads between, on and outside its keys in both modes, and how many keys it
 * keeps. Colour and alpha have separate key lists, each looked up by itself and joined in the
 * result. A last test covers adding and shifting keys on an AnimationCurve.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

TEST(Gradient, BlendsOrStepsBetweenKeysAndHoldsOutside) {
  const std::vector<GradientColorKey> colours{{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
  // The last alpha key sits at 0.5, so alpha stays 0 from there on while the colour still changes
  // up to 1.
  const std::vector<GradientAlphaKey> alphas{{1.0f, 0.0f}, {0.0f, 0.5f}};
  const Gradient blend(colours, alphas);
  const Gradient fixed(colours, alphas, GradientMode::Fixed);
  struct Case {
    float t;
    Rgba blended;
    Rgba stepped;
  };
  // Fixed mode takes the next key's value: at 0.25 that is blue from the key at 1 and alpha 0 from
  // the key at 0.5. Blending there gives red 0.75 and alpha 0.5.
  for (const Case& c : {Case{-1.0f, {1, 0, 0, 1}, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.5f}, {0, 0, 1, 0}},
                        Case{0.5f, {0.5f, 0, 0.5f, 0}, {0, 0, 1, 0}}, Case{2.0f, {0, 0, 1, 0}, {0, 0, 1, 0}}}) {
    const Rgba b = blend.evaluate(c.t);
    const Rgba s = fixed.evaluate(c.t);
    EXPECT_NEAR(b.r, c.blended.r, 1e-5f) << c.t;
    EXPECT_NEAR(b.b, c.blended.b, 1e-5f) << c.t;
    EXPECT_NEAR(b.a, c.blended.a, 1e-5f) << c.t;
    EXPECT_NEAR(s.r, c.stepped.r, 1e-5f) << c.t;
    EXPECT_NEAR(s.a, c.stepped.a, 1e-5f) << c.t;
  }
  EXPECT_EQ(Gradient().evaluate(0.3f), Rgba::white());
}

TEST(Gradient, DropsKeysBeyondEight) {
  Log::Capture log;
  std::vector<GradientAlphaKey> alphas;
  for (int i = 0; i < 10; ++i) alphas.push_back({i / 10.0f, i / 10.0f});
  EXPECT_EQ(Gradient({}, alphas).alphaKeys().size(), 8u);
  EXPECT_TRUE(log.contains("more than eight alpha keys"));
}

TEST(AnimationCurve, AddsKeysInOrderAndShiftsThem) {
  AnimationCurve curve = AnimationCurve::linear();
  curve.addKey({0.5f, 2.0f, 0, 0});
  EXPECT_EQ(curve.length(), 3u);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 2.0f);
  curve.shiftKeys(1.0f);
  // The keys now lie at 1, 1.5 and 2; duration is the time of the last key, not the distance
  // between first and last.
  EXPECT_FLOAT_EQ(curve.duration(), 2.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 2.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace carom
