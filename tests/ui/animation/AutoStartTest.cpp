/*
 * Covers the components that start or adjust an animator without the test calling play on it, or
 * that vary its speed as it starts. The tests build objects in a TestGame and step its frames by
 * hand, so delays can be counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"
#include "ui/animation/AutostartAnimator.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/animation/SimpleAnimatorPlayOnAwake.h"
#include "ui/animation/SimpleAnimatorPlayOnEnable.h"
#include "ui/animation/SimpleAnimatorRandomSpeed.h"

namespace carom {
namespace {

TEST(AutoStart, PlayOnAwakeStartsOnTheFirstFrameOrAfterItsDelay) {
  TestGame game(0.1);
  for (const float delay : {0.0f, 0.45f}) {
    SCOPED_TRACE(delay);
    GameObject* object = GameObject::create("Pop");
    auto* driver = object->addComponent<SimpleAnimator>();
    driver->duration = 10.0f;
    object->addComponent<SimpleAnimatorPlayOnAwake>()->delayTime = delay;
    // One 0.1 s frame starts just the case without delay. Five more bring the total to about 0.6
    // s, past the 0.45 s delay and far from the 10 s end.
    game.step();
    EXPECT_EQ(driver->animationIsPlaying(), delay == 0.0f);
    game.step(5);
    EXPECT_TRUE(driver->animationIsPlaying());
  }
}

TEST(AutoStart, PlayOnEnableRewindsAndPlaysEachTimeWithAStoredTweak) {
  TestGame game(0.1);
  GameObject* object = GameObject::create("Glow");
  // Inactive during setup, so that enabling it finds the delay and its range already set.
  object->setActive(false);
  auto* driver = object->addComponent<SimpleAnimator>();
  driver->duration = 10.0f;
  auto* onEnable = object->addComponent<SimpleAnimatorPlayOnEnable>();
  onEnable->delayTime = 1.0f;
  onEnable->delayTimeTweakageRange = 0.2f;
  object->setActive(true);
  // The tweaked delay is written back to the field: 1.0 give or take 0.2.
  EXPECT_GE(onEnable->delayTime, 0.8f);
  EXPECT_LE(onEnable->delayTime, 1.2f);
  EXPECT_FALSE(driver->animationIsPlaying());
  // About 1.6 s, past the longest possible delay of 1.2 s.
  game.step(16);
  EXPECT_TRUE(driver->animationIsPlaying());
  object->setActive(false);
  // With the delay at 0 the play is expected within setActive() itself, before another frame.
  onEnable->delayTime = 0.0f;
  object->setActive(true);
  EXPECT_TRUE(driver->animationIsPlaying());
  EXPECT_TRUE(driver->isAtFront());
}

TEST(AutoStart, RandomSpeedGivesEachPlayASpeedInItsRange) {
  TestGame game;
  GameObject* object = GameObject::create("Wobble");
  auto* driver = object->addComponent<SimpleAnimator>();
  object->addComponent<SimpleAnimatorRandomSpeed>()->forwardTweakRange = 0.5f;
  for (int play = 0; play < 20; ++play) {
    driver->go(play % 2 == 0);
    // The range of 0.5 set above allows 0.5 to 1.5. The reverse range keeps its default.
    EXPECT_GE(driver->forwardSpeed, 0.5f);
    EXPECT_LE(driver->forwardSpeed, 1.5f);
    EXPECT_GE(driver->reverseSpeed, 0.8f);
    EXPECT_LE(driver->reverseSpeed, 1.2f);
  }
}

// No frame is stepped, so the message has to appear without one.
TEST(AutoStart, AutostartWithoutAStateMachineLogs) {
  TestGame game;
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  GameObject::create("Statue")->addComponent<AutostartAnimator>()->animationStateToPlay = "Idle";
  EXPECT_TRUE(game.log().contains("[AutostartAnimator] Could auto-play the animator on Statue as it was not found!"));
}

}  // namespace
}  // namespace carom
