/*
 * Pins down the timing of SimpleAnimator: which times it hands to its tracks, when it completes,
 * and when triggers fire. Starting a play with goForward() or goReverse() shows its starting end
 * at once; the first frame shows it again, and later frames advance by 0.25 s. The fixture puts a
 * driver and a recording track on one object, and tests read the recorded times, the driver's
 * state or counters raised in callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimationAction.h"
#include "ui/animation/SimpleAnimationTrigger.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// A track that remembers every time it was shown.
class TimeRecorder : public SimpleAnimation {
 public:
  std::vector<float> times;
  void moveToTime(float time) override { times.push_back(time); }
};

class SimpleAnimatorTest : public ::testing::Test {
 protected:
  // Multiples of 0.25 are exact in floating point, so the recorded times can be compared for
  // equality.
  SimpleAnimatorTest() : game(0.25) {
    object = GameObject::create("Tween");
    driver = object->addComponent<SimpleAnimator>();
    track = object->addComponent<TimeRecorder>();
  }

  TestGame game;
  GameObject* object = nullptr;
  SimpleAnimator* driver = nullptr;
  TimeRecorder* track = nullptr;
};

TEST_F(SimpleAnimatorTest, PlaysForwardAndReverseToTheExactEndThenCompletesOnce) {
  int completions = 0;
  driver->goForward([&] { ++completions; });
  game.step(6);
  // The first 0 comes from the start itself and the second from the first frame. The end is shown
  // twice around completion, so a track is sure to rest exactly on 1.
  EXPECT_EQ(track->times, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(driver->animationIsPlaying());
  EXPECT_FALSE(driver->isAtFront());

  // Cleared so that the next comparison sees the reverse play alone.
  track->times.clear();
  driver->goReverse([&] { ++completions; });
  EXPECT_TRUE(driver->isAtFront());  // the time counts in the play's own direction
  game.step(6);
  EXPECT_EQ(track->times, (std::vector<float>{1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
  EXPECT_EQ(completions, 2);
}

TEST_F(SimpleAnimatorTest, ANewStartDropsThePendingCompletionAndACompletionMayRestart) {
  int first = 0, second = 0, reversed = 0;
  driver->goForward([&] { ++first; });
  game.step();
  // Replaces the play begun above, whose callback must then never run. This callback starts a new
  // play from inside the completion, and that play's own callback has to survive.
  driver->goForward([&] {
    ++second;
    driver->goReverse([&] { ++reversed; });
  });
  // Enough for both one-second plays, as six frames complete one of them.
  game.step(12);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(reversed, 1);

  driver->goForward([&] { ++first; });
  // Starting without a callback must drop the pending one too.
  driver->playForward();
  game.step(8);
  EXPECT_EQ(first, 0);
}

TEST_F(SimpleAnimatorTest, ALoopWrapsByTheOvershootAndNeverCompletes) {
  SimpleAnimator* loop = GameObject::create("Loop")->addComponent<SimpleAnimator>();
  loop->loops = true;
  bool completed = false;
  loop->restartAnimation(true, [&] { completed = true; });
  loop->theTime = 0.8f;
  game.step();  // 0.8 + 0.25 passes 1 by 0.05
  // The new time is the length minus the time reached, 1 - 1.05 = -0.05, so the next round begins
  // slightly before 0.
  EXPECT_NEAR(loop->theTime, -0.05f, 1e-5f);
  // Five more seconds, several rounds of the loop, without a completion.
  game.step(20);
  EXPECT_TRUE(loop->animationIsPlaying());
  EXPECT_FALSE(completed);
}

TEST_F(SimpleAnimatorTest, ADurationOfZeroOrLessCompletesOnTheFirstFrame) {
  // Lets the messages counted at the end through, whatever their level.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  for (float duration : {0.0f, -2.0f}) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(testing::Message() << "duration " << duration << (forward ? " forward" : " reverse"));
      GameObject* other = GameObject::create("Instant");
      auto* instant = other->addComponent<SimpleAnimator>();
      auto* times = other->addComponent<TimeRecorder>();
      instant->duration = duration;
      int completions = 0;
      if (forward) {
        instant->goForward([&] { ++completions; });
      } else {
        instant->goReverse([&] { ++completions; });
      }
      game.step(3);
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(instant->animationIsPlaying());
      // Entry 0 was recorded by the start, entry 1 by the first frame.
      EXPECT_EQ(times->times[1], 0.0f);  // the frame's move passes 0, never a division by zero
    }
  }
  // Two durations in two directions make four plays, with one message for each.
  EXPECT_EQ(game.log().count("is not positive"), 4u);
}

TEST_F(SimpleAnimatorTest, StopKeepsThePlaceAndPauseResumesFromIt) {
  driver->goForward(nullptr);
  game.step(2);
  driver->stop();
  const float stoppedAt = driver->theTime;
  game.step(3);
  EXPECT_EQ(driver->theTime, stoppedAt);
  // Passing false resumes from the kept time, without rewinding: one frame adds 0.25 to it.
  driver->pause(false);
  game.step();
  EXPECT_FLOAT_EQ(driver->theTime, stoppedAt + 0.25f);
  // Unlike stop(), this also shows the front to the tracks, hence the recorded 0.
  driver->stopAndMoveToFront();
  EXPECT_EQ(track->times.back(), 0.0f);
  EXPECT_TRUE(driver->isAtFront());
}

TEST_F(SimpleAnimatorTest, CollectsEnabledTracksOnceAndOwnTracksTwiceWithAllChildren) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  GameObject* parent = GameObject::create("Parent");
  GameObject* root = GameObject::create("Root", parent->transform());
  auto* all = root->addComponent<SimpleAnimator>();
  // The search through all children includes the root, so the root's own track is collected a
  // second time.
  all->CollectAllChildrenAnimations = true;
  // An empty reference must be skipped with a message and not break the collection.
  all->childAnimations.push_back(Ref<GameObject>());
  auto* own = root->addComponent<TimeRecorder>();
  GameObject* child = GameObject::create("Child", root->transform());
  auto* below = child->addComponent<TimeRecorder>();
  auto* disabled = child->addComponent<TimeRecorder>();
  disabled->setEnabled(false);

  all->moveToTime(0.5f);
  // Enabled after the first move has collected the tracks, so it stays out of the second move.
  disabled->setEnabled(true);
  all->moveToTime(0.25f);
  EXPECT_EQ(own->times, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(below->times, (std::vector<float>{0.5f, 0.25f}));
  EXPECT_TRUE(disabled->times.empty());
  // One message after two moves shows that the collection ran once.
  EXPECT_EQ(game.log().count("[SimpleAnimator] Missing child animation: Root parent:Parent"), 1u);
}

TEST_F(SimpleAnimatorTest, TheTimeCurveReshapesEveryTrack) {
  driver->duration = 2.0f;
  // The curve works on fractions of the duration: time 1 of 2 is 0.5, the curve gives 1 there, and
  // 1 times 2 is the 2.0 that the track receives.
  driver->timeCurve = AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 1, 0, 0}});
  driver->moveToTime(1.0f);  // half way through the play is already the tracks' end
  EXPECT_FLOAT_EQ(track->times.back(), 2.0f);
}

// One row of the trigger table: where the point lies, whether reverse is armed, which way to play,
// and how often each event should fire.
struct TriggerCase {
  const char* name;
  float point;
  bool triggerReverse;
  bool playForward;
  int forwardFires;
  int reverseFires;
};

class TriggerTest : public SimpleAnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, FiresWhenThePlayCrossesItsPoint) {
  const TriggerCase& c = GetParam();
  auto* trigger = object->addComponent<SimpleAnimationTrigger>();
  trigger->rule.triggerReverse = c.triggerReverse;
  // Both directions use the same point, so the direction and triggerReverse decide which event
  // fires.
  trigger->rule.forwardTrigger = trigger->rule.reverseTrigger = c.point;
  int forwardFires = 0, reverseFires = 0;
  trigger->forwardTriggerEvent.connect([&] { ++forwardFires; });
  trigger->reverseTriggerEvent.connect([&] { ++reverseFires; });
  driver->go(c.playForward);
  // Eight frames cover the whole one-second play, so a second firing would be counted too.
  game.step(8);
  EXPECT_EQ(forwardFires, c.forwardFires);
  EXPECT_EQ(reverseFires, c.reverseFires);
}

// Frames show 0.5 and 0.75, so the point 0.6 is crossed between two frames, while 0.5 is hit by a
// frame. The name field becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Directions, TriggerTest,
                         ::testing::Values(TriggerCase{"Forward", 0.6f, false, true, 1, 0},
                                           TriggerCase{"ReverseUnarmed", 0.6f, false, false, 0, 0},
                                           TriggerCase{"ReverseArmed", 0.6f, true, false, 0, 1},
                                           // A frame lands exactly on the point: still once.
                                           TriggerCase{"ForwardOnAFrame", 0.5f, false, true, 1, 0},
                                           TriggerCase{"ReverseOnAFrame", 0.5f, true, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleAnimatorTest, JumpingToTheEndFiresAnActionPassedOnTheWay) {
  auto* action = object->addComponent<SimpleAnimationAction>();
  int fired = 0;
  action->forwardAction = [&] { ++fired; };
  driver->goForward(nullptr);
  game.step(2);  // shown up to 0.25, below the point at 0.5
  driver->stop();
  // Starting in reverse shows time 1 at once. The track thus jumps from 0.25 to 1 across its point
  // at 0.5, and the forward action fires before another frame is stepped.
  driver->goReverse(nullptr);
  EXPECT_EQ(fired, 1);
  // Coming back down over 0.5 must not fire the forward action again.
  game.step(8);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace carom
