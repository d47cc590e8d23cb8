#include <gtest/gtest.h>

#include <cstdint>

#include "playfield/balls/FollowBallHops.h"

namespace carom {
namespace {

FollowBallHop hopOf(float height, float squash) {
  return {AnimationCurve({{0.0f, 0.0f}, {0.5f, height}, {1.0f, 0.0f}}),
          AnimationCurve({{0.0f, 1.0f + squash}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 1.0f + squash}}),
          AnimationCurve({{0.0f, 1.0f - squash}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 1.0f - squash}})};
}

TEST(FollowBallHops, BallsThatHopAlikeShareALayoutAndEachHopReadsItsOwnCurves) {
  const FollowBallHop high = hopOf(0.22f, 0.12f);
  const FollowBallHop low = hopOf(0.08f, 0.2f);
  const FollowBallHop bounce{AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.45f}, {1.0f, 0.0f}}), {}, {}};
  const auto shared = FollowBallHops::layoutOf(high);
  EXPECT_EQ(FollowBallHops::layoutOf(hopOf(0.22f, 0.12f)), shared) << "a hop built again is the same hop";
  const auto other = FollowBallHops::layoutOf(low);
  const auto bouncing = FollowBallHops::layoutOf(bounce);
  ASSERT_NE(other, shared);

  // The hops are read in turn at the same points, as the balls of a line are every frame; then, as
  // far into the hop, at other points (the frames were longer), and a long hop further on at the
  // first points again: each read is the curve's own.
  const struct {
    float pace;
    std::uint32_t firstFrame;
  } runs[] = {{1.0f, 1}, {1.5f, 1}, {1.0f, 4097}};
  for (const auto& run : runs) {
    for (std::uint32_t n = 0; n < 40; ++n) {
      const std::uint32_t frame = run.firstFrame + n;
      const float t = static_cast<float>(static_cast<int>(static_cast<float>(n + 1) * run.pace) % 31) / 30.0f;
      for (int ball = 0; ball < 2; ++ball) {
        const HopPose a = FollowBallHops::poseAt(*shared, t, frame);
        const HopPose b = FollowBallHops::poseAt(*other, t, frame);
        const HopPose c = FollowBallHops::poseAt(*bouncing, t, frame);
        EXPECT_NEAR(a.yOffset, high.yOffset.evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(a.xScale, high.xScale.evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(b.yOffset, low.yOffset.evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(b.yScale, low.yScale.evaluate(t), 1e-5f) << t;
        EXPECT_NEAR(c.yOffset, bounce.yOffset.evaluate(t), 1e-5f) << t;
        EXPECT_EQ(c.xScale, 1.0f) << "no squash curve: the ball keeps its shape";
        EXPECT_EQ(c.yScale, 1.0f);
      }
    }
  }
}

}  // namespace
}  // namespace carom
