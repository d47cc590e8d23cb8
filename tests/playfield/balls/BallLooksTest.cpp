/*
 * Puts launched balls through flight, charging, block contact and pooling, and checks what shows
 * on screen: effect views, animator states, tint, shader values and scale. The ball field launches
 * the balls and steps the game, while the recorded block hits tell a test when a contact has
 * happened. Looks change over steps, so a check is valid only at its place in the sequence, either
 * while an effect runs or after it has ended.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/WumbleBallEffects.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/playfield/blocks/BlockFixture.h"

namespace carom::test {
namespace {

class BallLooksTest : public BallField {
 protected:
  // An effect that has no view counts as hidden.
  static bool showing(const BallEffect& effect) { return effect.view && effect.view->activeSelf(); }
  static ParticleSystem* particlesOf(const BallEffect& effect) {
    return effect.view ? effect.view->getComponent<ParticleSystem>() : nullptr;
  }
  static bool inState(Physics2DBall* ball, const char* state) {
    return ball->gameObject()->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).isName(state);
  }
  // Built after the ball field and destroyed before it, as a member of the derived fixture.
  RecordingBlockWorld world;
};

TEST_F(BallLooksTest, AFlightShowsTheTrailAndTheChargeAndThePoolHidesEverything) {
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  auto* effects = ball->gameObject()->getComponent<WumbleBallEffects>();
  EXPECT_FALSE(showing(effects->speedTrail));

  ball->showMagnetTrail();
  EXPECT_TRUE(showing(effects->speedParticlesEffects));
  test.step(3);
  ASSERT_TRUE(ball->hasAccelerated()) << "the magnet accelerates within two physics steps";
  EXPECT_TRUE(showing(effects->speedTrail));
  EXPECT_TRUE(particlesOf(effects->heroParticlesEffects)->isPlaying());

  // Ten charges go past the trail's limit on purpose: emission rises by all 10, while the trail
  // gains 0.8 over eight charges, 0.1 each on average.
  for (int i = 0; i < 10; ++i) ball->startPowerupEffect();
  EXPECT_FLOAT_EQ(particlesOf(effects->powerUpParticleEffect)->emission.rateOverTime,
                  static_cast<float>(effects->baseEmissionCount + 10));
  EXPECT_FLOAT_EQ(particlesOf(effects->electricTrail)->main.startSize, effects->baseElectricTrailSize + 0.8f)
      << "the electric trail grows for the first eight charges only";
  test.step(2);
  EXPECT_TRUE(inState(ball, "WumbleBall_Powerup"));
  EXPECT_NE(ball->geo->color.r, 1.0f) << "a powered-up ball is tinted";

  ball->goToThePool();
  for (const BallEffect* effect : {&effects->speedTrail, &effects->speedParticlesEffects,
                                   &effects->heroParticlesEffects, &effects->powerUpParticleEffect,
                                   &effects->secondayPowerUpParticleEffect, &effects->captureBubble})
    EXPECT_FALSE(showing(*effect));
  EXPECT_TRUE(inState(ball, "WumbleBall_Reset"));
  EXPECT_EQ(ball->geo->color.r, 1.0f);
}

TEST_F(BallLooksTest, ASuperBallFlashesOnABlockWhileAStandardBallSquashes) {
  // The many hit points keep the block standing for both balls.
  makeBlock(BlockType::square, {0.0f, 4.0f, 0.0f})->setHitPoints(400);
  Physics2DBall* superBall = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f}, BallType::super);
  ASSERT_TRUE(test.stepUntil([&] { return !world.hits.empty(); }, 60));
  test.step(2);
  EXPECT_GT(superBall->geo->material().getFloat("_Strength", 0.0f), 0.0f);
  test.step(20);
  // The fallback of -1 makes an absent property fail here instead of passing as zero.
  EXPECT_FLOAT_EQ(superBall->geo->material().getFloat("_Strength", -1.0f), 0.0f) << "the flash is over";

  // Without this the super ball's hit would end the next wait at once.
  world.hits.clear();
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ASSERT_TRUE(test.stepUntil([&] { return !world.hits.empty(); }, 60));
  test.step();
  EXPECT_GT(ball->scalar->localScale().x, 1.0f) << "squashed by the contact";
  EXPECT_FLOAT_EQ(ball->geo->material().getFloat("_Strength", 0.0f), 0.0f) << "only the super ball flashes";
  test.step(20);
  EXPECT_FLOAT_EQ(ball->scalar->localScale().x, 1.0f);
}

}  // namespace
}  // namespace carom::test
