/*
 * Drives the scheduling helpers frame by frame: actions delayed by frames, seconds or a condition,
 * tweens, and a queue fed from another thread. Calls take a host component whose life bounds the
 * work, and return a handle that is empty when nothing is left pending. Tests advance a game of
 * quarter-second steps and count what ran after each one. The helper component made by the fixture
 * serves as the shared instance, which tweens use when they have no active host.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Adds nothing to Component; it merely gives scheduled work something to belong to.
class Host : public Component {};

// A quarter-second frame step keeps the tween arithmetic exact.
class AnimationHelperTest : public ::testing::Test {
 protected:
  // Warnings must be let through for the tests that count log lines, and for the one that expects
  // silence to mean anything.
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override {
    // The time scale is global, so a test that ends at scale 0 would freeze the tests after it.
    Time::setTimeScale(1.0f);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  Host* makeHost(const char* name = "host") { return GameObject::create(name)->addComponent<Host>(); }
  Host* inactiveHost() {
    Host* host = makeHost("inactive");
    host->gameObject()->setActive(false);
    return host;
  }

  TestGame test{0.25};
  // Members are built in order, so the game exists before this object is created in it.
  AnimationHelper* helper = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  int runs = 0;
  AnimationHelper::Action count = [this] { ++runs; };
};

TEST_F(AnimationHelperTest, NextFrameRunsOnceOnTheFollowingFrame) {
  EXPECT_TRUE(AnimationHelper::playOnNextFrame(makeHost(), count));
  EXPECT_EQ(runs, 0);
  test.step();
  EXPECT_EQ(runs, 1);
  test.step(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(AnimationHelperTest, AfterFramesCountsExactly) {
  struct Case {
    int frames;
    int runsInsideCall;
    int framesUntilRun;
  };
  // Counts of 0 and below run inside the call and leave no handle; 3 stays quiet for two steps and
  // runs on the third.
  for (const Case& c : {Case{-2, 1, 0}, Case{0, 1, 0}, Case{1, 0, 1}, Case{3, 0, 3}}) {
    int ran = 0;
    const auto handle = AnimationHelper::playAfterFrames(makeHost(), c.frames, [&] { ++ran; });
    EXPECT_EQ(ran, c.runsInsideCall) << c.frames;
    EXPECT_EQ(handle.has_value(), c.runsInsideCall == 0) << c.frames;
    for (int frame = 1; frame <= c.framesUntilRun; ++frame) {
      test.step();
      EXPECT_EQ(ran, frame == c.framesUntilRun ? 1 : 0) << c.frames << " frame " << frame;
    }
  }
}

TEST_F(AnimationHelperTest, ShortDelaysRunAtOnceLongerOnesOnScaledTime) {
  EXPECT_FALSE(AnimationHelper::playAfterDelay(makeHost(), 0.001f, count));
  EXPECT_EQ(runs, 1);
  // The delay is already over, so this takes the immediate path, which must cope with a null
  // action.
  EXPECT_FALSE(AnimationHelper::playAfterDelay(makeHost(), -1.0f, nullptr));

  EXPECT_TRUE(AnimationHelper::playAfterDelay(makeHost(), 0.6f, count));
  EXPECT_EQ(runs, 1);
  Time::setTimeScale(0.0f);
  test.step(10);
  EXPECT_EQ(runs, 1);
  Time::setTimeScale(1.0f);
  // Ten steps at scale 0 added no time. Two steps now make 0.5 s, short of 0.6; the third makes
  // 0.75 and runs the action.
  test.step(2);
  EXPECT_EQ(runs, 1);
  test.step();
  EXPECT_EQ(runs, 2);
}

TEST_F(AnimationHelperTest, PlayThenDeactivateHidesTheSystemAfterItsDurationAndTheExtraDelay) {
  GameObject* burst = GameObject::create("burst");
  auto* system = burst->addComponent<ParticleSystem>();
  system->main.duration = 1.0f;
  system->main.loop = false;
  // Starts hidden, so the checks below show that playThenDeactivate activates the object before
  // playing.
  burst->setActive(false);

  EXPECT_TRUE(AnimationHelper::playThenDeactivate(system, 0.5f));
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_TRUE(system->isPlaying());
  // Duration 1.0 plus the extra 0.5 is 1.5 s, or six steps: five reach 1.25 and leave the object
  // showing, the sixth hides it.
  test.step(5);
  EXPECT_TRUE(burst->activeSelf());
  test.step();
  EXPECT_FALSE(burst->activeSelf());
  EXPECT_FALSE(AnimationHelper::playThenDeactivate(nullptr));
}

TEST_F(AnimationHelperTest, ConditionsRunInTheFrameTheyAreFirstMet) {
  bool ready = false;
  bool busy = true;
  int whenTrue = 0;
  int whenFalse = 0;
  AnimationHelper::playWhenTrue(
      makeHost(), [&] { return ready; }, [&] { ++whenTrue; });
  AnimationHelper::playWhenFalse(
      makeHost(), [&] { return busy; }, [&] { ++whenFalse; });
  test.step(2);
  EXPECT_EQ(whenTrue + whenFalse, 0);
  // Both conditions flip between steps, so the actions are due in the very next one. The
  // conditions stay met afterwards, yet the counts must remain at 1.
  ready = true;
  busy = false;
  test.step();
  EXPECT_EQ(whenTrue, 1);
  EXPECT_EQ(whenFalse, 1);
  test.step(2);
  EXPECT_EQ(whenTrue, 1);
  EXPECT_EQ(whenFalse, 1);
}

TEST_F(AnimationHelperTest, NothingRunsForAnInactiveHost) {
  test.log().clear();
  Host* host = inactiveHost();
  EXPECT_FALSE(AnimationHelper::playOnNextFrame(host, count));
  EXPECT_FALSE(AnimationHelper::playAfterFrames(host, 2, count));
  // Zero frames would run inside the call on an active host; the host check comes before that
  // shortcut.
  EXPECT_FALSE(AnimationHelper::playAfterFrames(host, 0, count));
  EXPECT_FALSE(AnimationHelper::playAfterDelay(host, 0.5f, count));
  EXPECT_FALSE(AnimationHelper::playWhenTrue(
      host, [] { return true; }, count));
  EXPECT_FALSE(AnimationHelper::playWhenFalse(
      host, [] { return false; }, count));
  // Waking the host does not revive refused work, and the refusals leave no log line even with
  // logging fully on.
  host->gameObject()->setActive(true);
  test.step(10);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(test.log().entries().empty());
}

TEST_F(AnimationHelperTest, ActionsDieWithTheirHost) {
  Host* deactivated = makeHost("deactivated");
  Host* destroyed = makeHost("destroyed");
  AnimationHelper::playAfterFrames(deactivated, 2, count);
  AnimationHelper::playAfterDelay(destroyed, 0.3f, count);
  // One step brings both actions to within a step of running: frame 1 of 2, and 0.25 of 0.3 s.
  // Deactivating or destroying the host now must cancel them.
  test.step();
  deactivated->gameObject()->setActive(false);
  destroy(destroyed->gameObject());
  test.step(5);
  EXPECT_EQ(runs, 0);
}

TEST_F(AnimationHelperTest, TweenCallsEveryFrameAndCompletesTheFrameAfterPassingOne) {
  // Slope 1 past the last key, so each call shows the raw fraction.
  const AnimationCurve raw({{0, 0, 1, 1}, {2, 2, 1, 1}});
  std::vector<float> values;
  int completions = 0;
  AnimationHelper::lerpMe(
      makeHost(), 1.0f, raw, [&](float v) { values.push_back(v); }, [&] { ++completions; });
  // The first value is delivered inside the call, before a frame has passed.
  EXPECT_EQ(values, (std::vector<float>{0.0f}));
  test.step(4);
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  // Reaching exactly 1.0 does not end the tween. The fraction has to pass 1, here at 1.25, and
  // completion follows a frame later without another value.
  test.step();
  EXPECT_EQ(values.back(), 1.25f);
  EXPECT_EQ(completions, 0);
  test.step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(values.size(), 6u);
  test.step(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimationHelperTest, ZeroAndNegativeDurationsFinishInsideTheCall) {
  const AnimationCurve raw({{0, 0, 1, 1}, {2, 2, 1, 1}});
  for (float duration : {0.0f, -3.0f}) {
    std::vector<std::string> calls;
    const auto handle = AnimationHelper::lerpMe(
        makeHost(), duration, raw, [&](float v) { calls.push_back("value " + std::to_string(v)); },
        [&] { calls.push_back("done"); });
    EXPECT_FALSE(handle) << duration;
    EXPECT_EQ(calls, (std::vector<std::string>{"value 1.000000", "done"})) << duration;
  }
  // Logged for -3 but not for 0, which is a valid duration.
  EXPECT_EQ(test.log().count("[AnimationHelper] lerpMe was given a negative duration; it runs as 0"), 1u);
}

TEST_F(AnimationHelperTest, TimeScaleZeroFreezesATween) {
  std::vector<float> values;
  AnimationHelper::lerpMe(makeHost(), 1.0f, AnimationCurve::linear(), [&](float v) { values.push_back(v); });
  test.step();
  Time::setTimeScale(0.0f);
  test.step(5);
  // One value from the call, one from the moving step and five from the frozen ones: a stopped
  // clock repeats the value rather than stopping the calls.
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST_F(AnimationHelperTest, TweenHostsFallBackToTheSharedInstance) {
  Host* asleep = inactiveHost();
  int completions = 0;
  float last = -1.0f;
  EXPECT_TRUE(AnimationHelper::lerpMe(
      asleep, 0.5f, [&](float v) { last = v; }, [&] { ++completions; }));
  // On the shared instance the fraction goes 0.5, 1.0, 1.5 in three steps, and the fourth
  // completes. The last value is still 1 because the default curve holds its end.
  test.step(3);
  EXPECT_EQ(completions, 0);
  test.step();
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(last, 1.0f);

  Host* leaving = makeHost("leaving");
  AnimationHelper::lerpMe(
      leaving, 1.0f, [](float) {}, [&] { ++completions; });
  test.step();
  // The fallback is chosen when the tween starts. A host that goes inactive later takes its tween
  // with it, so the count stays at 1.
  leaving->gameObject()->setActive(false);
  test.step(8);
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimationHelperTest, FormsWithoutACurvePickTheirDefault) {
  float hostOnly = -1.0f;
  float shared = -1.0f;
  // With a host the default curve is linear, without one it is easeInEaseOut. At fraction 0.25 the
  // two differ, which tells them apart.
  AnimationHelper::lerpMe(makeHost(), 1.0f, [&](float v) { hostOnly = v; });
  AnimationHelper::lerpMe(1.0f, [&](float v) { shared = v; });
  test.step();
  const AnimationCurve& easeInOut = helper->curveWithType(AnimationCurveType::easeInEaseOut);
  EXPECT_FLOAT_EQ(hostOnly, helper->curveWithType(AnimationCurveType::linear).evaluate(0.25f));
  EXPECT_FLOAT_EQ(shared, easeInOut.evaluate(0.25f));
  EXPECT_NE(hostOnly, shared);
  // Type numbers 16 and -1 are answered with the easeInEaseOut curve instead of an out-of-range
  // read; bounce shows that a real type keeps its own keys.
  EXPECT_EQ(helper->curveWithType(16).keys(), easeInOut.keys());
  EXPECT_EQ(helper->curveWithType(-1).keys(), easeInOut.keys());
  EXPECT_NE(helper->curveWithType(AnimationCurveType::bounce).keys(), easeInOut.keys());
}

TEST_F(AnimationHelperTest, MainThreadQueueRunsTenAFrameInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 25; ++i) {
      // Entry 3 is an empty action. It is skipped without a crash but still uses one of the ten
      // places in its frame.
      AnimationHelper::executeOnMainThread(i == 3 ? AnimationHelper::Action() : [&order, i] { order.push_back(i); });
    }
  });
  // Joining first puts the whole queue in place before a step, and order is touched by this thread
  // alone. The 25 entries then go as 10, 10 and 5, giving 9, 19 and 24 numbers.
  worker.join();
  test.step();
  EXPECT_EQ(order.size(), 9u);
  test.step();
  EXPECT_EQ(order.size(), 19u);
  test.step();
  ASSERT_EQ(order.size(), 24u);
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LT(order[k - 1], order[k]);
  test.step();
  EXPECT_EQ(order.size(), 24u);
}

TEST_F(AnimationHelperTest, LerpNoClampExtrapolates) {
  // 2 + (4 - 2) * 1.5 = 5: the fraction is used as given, beyond 1 here and below 0 in the vector
  // case.
  EXPECT_FLOAT_EQ(AnimationHelper::lerpNoClamp(2.0f, 4.0f, 1.5f), 5.0f);
  const Vector3 v = AnimationHelper::lerpNoClamp(Vector3{0, 0, 0}, Vector3{2, -2, 4}, -0.5f);
  EXPECT_FLOAT_EQ(v.x, -1.0f);
  EXPECT_FLOAT_EQ(v.y, 1.0f);
  EXPECT_FLOAT_EQ(v.z, -2.0f);
}

}  // namespace
}  // namespace carom
