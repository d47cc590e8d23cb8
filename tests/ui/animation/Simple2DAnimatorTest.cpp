/*
 * Checks how Simple2DAnimator moves, scales, shows and hides its target, with and without
 * playOnEnable. The fixture configures the animator while its holder is inactive, then activates
 * it, so the tests begin just after enabling.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"
#include "ui/animation/Simple2DAnimator.h"

namespace carom {
namespace {

// The target is a child of the holder, and its own active flag is what the tests read as shown or
// hidden.
struct Simple2DFixture {
  explicit Simple2DFixture(bool playOnEnable) : game(0.25) {
    GameObject* holder = GameObject::create("Mover");
    holder->setActive(false);
    target = GameObject::create("Target", holder->transform());
    animator = holder->addComponent<Simple2DAnimator>();
    animator->targetTransform = Ref<Transform>(target->transform());
    animator->xOffset = AnimationCurve::linear();  // x = time, over the first second
    // Equal values at both keys give a constant factor of 2 over the two seconds.
    animator->scaleAll = AnimationCurve({Keyframe{0, 2, 0, 0}, Keyframe{2, 2, 0, 0}});
    animator->playOnEnable = playOnEnable;
    holder->setActive(true);
  }
  TestGame game;
  GameObject* target = nullptr;
  Simple2DAnimator* animator = nullptr;
};

TEST(Simple2DAnimator, ShowsItsTargetWhenEnabledAndRepeatsEveryTwoSeconds) {
  Simple2DFixture f(true);
  EXPECT_TRUE(f.target->activeSelf());
  EXPECT_EQ(f.animator->theTime, 0.0f);
  // A frame shows the time before advancing it, so the fourth 0.25 s frame shows 0.75.
  f.game.step(4);
  EXPECT_FLOAT_EQ(f.target->transform()->localPosition().x, 0.75f);
  EXPECT_FLOAT_EQ(f.target->transform()->localScale().x, 2.0f);
  f.game.step(4);
  EXPECT_FLOAT_EQ(f.target->transform()->localScale().x, 2.0f);  // the factor applies to the first scale
  f.game.step();                                                 // 2.25 s: wrapped round by the overshoot
  EXPECT_TRUE(f.animator->animationShouldPlay);
  // The wrapped time is the length minus the time reached: 2 - 2.25 = -0.25.
  EXPECT_FLOAT_EQ(f.animator->theTime, -0.25f);
}

TEST(Simple2DAnimator, WithoutPlayOnEnableTheTargetStaysHiddenAtTheFront) {
  Simple2DFixture f(false);
  EXPECT_FALSE(f.target->activeSelf());
  EXPECT_FALSE(f.animator->animationShouldPlay);
  // Hidden, yet already placed at the start of its curve.
  EXPECT_FLOAT_EQ(f.target->transform()->localPosition().x, 0.0f);
  f.animator->restartAnimation(false);
  EXPECT_TRUE(f.target->activeSelf());
  f.animator->stop();  // a reverse play that stops hides it again
  EXPECT_FALSE(f.target->activeSelf());
}

}  // namespace
}  // namespace carom
