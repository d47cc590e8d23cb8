/*
 * Steps coroutine routines frame by frame and checks when their bodies run, what ends them and how
 * long their waits last. Each test has its own TestGame, puts a Host component on a GameObject and
 * starts routines on it; test.step(n) then runs the frames that resume them. The routines report
 * through references and pointers to test locals, so those locals must live as long as the routine
 * can still be resumed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class Host : public Component {};

// Counts before it waits, so the total is one for the start plus one per frame: a start and
// step(3) give 4. The loop has no exit, so only something outside can end the routine.
Routine countFrames(int& steps) {
  for (;;) {
    ++steps;
    co_await nextFrame();
  }
}

TEST(Routine, FirstStepRunsInsideStartThenOncePerFrame) {
  TestGame test;
  auto* host = GameObject::create("host")->addComponent<Host>();
  int steps = 0;
  const RoutineHandle handle = host->startRoutine(countFrames(steps));
  EXPECT_EQ(steps, 1);
  test.step(3);
  EXPECT_EQ(steps, 4);
  host->stopRoutine(handle);
  EXPECT_TRUE(handle.isDone());
  test.step();
  EXPECT_EQ(steps, 4);
}

TEST(Routine, EndsWhenTheHostIsDeactivatedOrDestroyedButNotWhenDisabled) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  auto* host = object->addComponent<Host>();
  int steps = 0;
  const RoutineHandle handle = host->startRoutine(countFrames(steps));

  host->setEnabled(false);
  test.step();
  EXPECT_EQ(steps, 2) << "a disabled host keeps its routines";

  object->setActive(false);
  EXPECT_TRUE(handle.isDone());
  // Reactivated before stepping, so a routine that had merely been paused would count on past 2
  // and show itself.
  object->setActive(true);
  test.step(2);
  EXPECT_EQ(steps, 2) << "a deactivated host drops its routines for good";

  int others = 0;
  const RoutineHandle second = host->startRoutine(countFrames(others));
  destroy(object);
  test.step();
  EXPECT_TRUE(second.isDone());
  // The 1 was counted inside startRoutine; the frame after destroy() does not resume the routine
  // again.
  EXPECT_EQ(others, 1);
}

TEST(Routine, CannotStartOnAnInactiveHost) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  auto* host = object->addComponent<Host>();
  object->setActive(false);
  int steps = 0;
  EXPECT_FALSE(host->startRoutine(countFrames(steps)));
  // Not even the first step ran, though it normally runs inside startRoutine.
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(test.log().contains("cannot start"));
}

TEST(Routine, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
  TestGame test;
  auto* host = GameObject::create("host")->addComponent<Host>();
  bool scaledDone = false;
  bool realDone = false;
  // The flag is a parameter, not a capture: parameters are copied into the coroutine frame, while
  // captures would stay in the lambda object, which is gone when this statement ends.
  host->startRoutine([](bool& done) -> Routine {
    co_await waitForSeconds(0.5f);
    done = true;
  }(scaledDone));
  host->startRoutine([](bool& done) -> Routine {
    co_await waitForSecondsRealtime(0.5f);
    done = true;
  }(realDone));

  Time::setTimeScale(0);
  // Sixty frames are one real second, past the 0.5 s wait, but add 60 * 0 = 0 to scaled time.
  test.step(60);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);

  Time::setTimeScale(1);
  // 29/60 s is about 0.483 s, just short; an early finish here would mean the frozen frames had
  // counted.
  test.step(29);
  EXPECT_FALSE(scaledDone);
  test.step(1);
  EXPECT_TRUE(scaledDone) << "half a second is thirty frames of 1/60 s";
}

TEST(Routine, ConditionFrameAndOperationWaits) {
  TestGame test;
  auto* host = GameObject::create("host")->addComponent<Host>();
  std::vector<std::string> trace;
  bool gate = false;
  int inner = 0;
  host->startRoutine([](std::vector<std::string>& trace, bool& gate, Host* host, int& inner) -> Routine {
    co_await waitUntil([&] { return true; });
    trace.push_back("until (already true) at frame " + std::to_string(Time::frameCount()));
    co_await waitUntil([&] { return gate; });
    trace.push_back("gate at frame " + std::to_string(Time::frameCount()));
    co_await waitForFrames(3);
    trace.push_back("three frames later at " + std::to_string(Time::frameCount()));
    // The inner routine starts while the argument is evaluated, in frame 6. It is resumed in 7 and
    // 8, leaves its loop in 8, and the outer one goes on within that same frame.
    co_await waitFor(host->startRoutine([](int& n) -> Routine {
      for (n = 0; n < 2; ++n) co_await nextFrame();
    }(inner)));
    trace.push_back("inner done at " + std::to_string(Time::frameCount()));
  }(trace, gate, host, inner));
  test.step(2);
  // Opened between frames 2 and 3, so the condition is first seen true in frame 3.
  gate = true;
  test.step(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"until (already true) at frame 0", "gate at frame 3",
                                             "three frames later at 6", "inner done at 8"}));
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  TestGame test;
  auto* host = GameObject::create("host")->addComponent<Host>();
  int steps = 0;
  const RoutineHandle failing = host->startRoutine([]() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("bad data");
  }());
  host->startRoutine(countFrames(steps));
  test.step(3);
  EXPECT_TRUE(failing.isDone());
  EXPECT_TRUE(test.log().contains("bad data"));
  // 1 + 3: the other routine also got its turn in the frame of the throw.
  EXPECT_EQ(steps, 4);
}

TEST(Routine, StoppingItselfOrDestroyingItsHostFromInsideIsSafe) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  auto* host = object->addComponent<Host>();
  host->startRoutine([](Host* host) -> Routine {
    co_await nextFrame();
    // Control returns to the body after this call, so it still runs to the next co_await and is
    // simply not resumed from there.
    host->stopAllRoutines();
    co_await nextFrame();
    ADD_FAILURE() << "ran past its own stop";
  }(host));
  test.step(3);
  host->startRoutine([](GameObject* object) -> Routine {
    co_await nextFrame();
    destroyImmediate(object);
  }(object));
  // Taken while the object is alive; after the destruction the raw pointer can no longer be asked.
  const Ref<GameObject> ref(object);
  test.step(2);
  EXPECT_FALSE(ref);
}

// Teardown of one routine starting another used to free the entry being finished.
struct StartsOnTeardown {
  Host* host;
  int* started;
  // The routine started here finishes in its first step, so the count is raised before
  // startRoutine returns.
  ~StartsOnTeardown() {
    host->startRoutine([](int* count) -> Routine {
      ++*count;
      co_return;
    }(started));
  }
};

Routine waitsWithTeardown(Host* host, int* started) {
  // The loop never ends, so this local is destroyed only when the suspended coroutine frame is.
  StartsOnTeardown guard{host, started};
  for (;;) co_await nextFrame();
}

TEST(Routine, TeardownThatStartsARoutineDuringGameShutdownIsSafe) {
  // Declared outside the block because it is written while TestGame is being destroyed.
  int started = 0;
  {
    TestGame test;
    auto* host = GameObject::create("host")->addComponent<Host>();
    host->startRoutine(waitsWithTeardown(host, &started));
    test.step();
  }
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace carom
