/*
 * Builds a sidekick and checks that a mood change swaps the running animation and moves the figure
 * as it should. The fixture creates a TestGame and the sidekick on it, with full logging. One test
 * calls switchMode for each mood and compares the current animator, its playing state and the log.
 * The other steps frames and samples the figure's position and scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/character/SidekickController.h"
#include "playfield/character/SidekickTemplate.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

class SidekickControllerTest : public ::testing::Test {
 protected:
  SidekickControllerTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    sidekick = SidekickTemplate::build(nullptr, {-6.6f, -12.75f, 0.0f});
    sidekick->gameObject()->setActive(true);
  }
  ~SidekickControllerTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Members are constructed before the constructor body runs, so the game already exists when the
  // template builds the sidekick.
  TestGame test;
  SidekickController* sidekick = nullptr;
};

TEST_F(SidekickControllerTest, EachMoodPlaysItsOwnTweenAloneAndAnUnknownMoodIsIdle) {
  const struct {
    SidekickMode mode;
    SimpleAnimator* tween;
    const char* name;
  } moods[] = {{SidekickMode::happy, sidekick->happyAnimator.get(), "happy"},
               {SidekickMode::excited, sidekick->excitedAnimator.get(), "excited"},
               {SidekickMode::scared, sidekick->scaredAnimator.get(), "scared"},
               {SidekickMode::idle, sidekick->idleAnimator.get(), "idle"},
               {static_cast<SidekickMode>(7), sidekick->idleAnimator.get(), "idle"}};
  SimpleAnimator* before = nullptr;
  for (const auto& mood : moods) {
    ASSERT_NE(mood.tween, nullptr) << mood.name;
    // The log starts empty for each mood, so a match must come from this switch; "idle" is
    // expected twice in a row.
    test.log().clear();
    sidekick->switchMode(mood.mode);
    EXPECT_EQ(sidekick->currentModeAnimator.get(), mood.tween) << mood.name;
    EXPECT_EQ(sidekick->animatorForMode(mood.mode), mood.tween) << mood.name;
    EXPECT_TRUE(mood.tween->animationIsPlaying()) << mood.name;
    // The first mood has no predecessor, and the last, 7, falls back to idle right after idle,
    // where the same tween must keep playing.
    if (before != nullptr && before != mood.tween) {
      EXPECT_FALSE(before->animationIsPlaying()) << mood.name;
    }
    EXPECT_TRUE(test.log().contains(std::string("switchMode ") + mood.name)) << mood.name;
    before = mood.tween;
  }
}

TEST_F(SidekickControllerTest, TheFigureMovesWithItsMoodAndKeepsItsFeetOnTheGround) {
  Transform* figure = sidekick->transform()->find("figure");
  ASSERT_NE(figure, nullptr);
  sidekick->switchMode(SidekickMode::happy);
  float highest = 0.0f;
  // The peak is tracked over all 40 frames because a hop has come down again by some of them.
  for (int frame = 0; frame < 40; ++frame) {
    test.step();
    highest = std::max(highest, figure->localPosition().y);
    EXPECT_GE(figure->localPosition().y, 0.0f);
  }
  EXPECT_GT(highest, 0.3f) << "happy hops";
  sidekick->switchMode(SidekickMode::scared);
  test.step(5);
  EXPECT_FLOAT_EQ(figure->localPosition().y, 0.0f) << "scared crouches in place";
  EXPECT_LT(figure->localScale().y, 1.0f);
}

}  // namespace
}  // namespace carom
