/*
 * Runs one frame of a TestGame and compares a single list of calls with the expected order. A
 * system, a component, a routine, a queued task, a scene builder and a doomed component all append
 * to that list, so their relative order shows directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Calls = std::vector<std::string>;

class RecordingSystem : public EngineSystem {
 public:
  // Keeps a reference, so the list must outlive the system.
  explicit RecordingSystem(Calls& calls) : calls_(calls) {}
  void pollInput() override { calls_.push_back("system.pollInput"); }
  void fixedStep(float dt) override {
    // The step is written in whole milliseconds, so 0.02 seconds reads "20".
    calls_.push_back("system.fixedStep " + std::to_string(static_cast<int>(dt * 1000)));
  }
  void afterUpdate() override { calls_.push_back("system.afterUpdate"); }
  void render() override { calls_.push_back("system.render"); }
  void present() override { calls_.push_back("system.present"); }

 private:
  Calls& calls_;
};

// Pins the frame: input, the main-thread queue, scene loads, start, fixed steps (components then
// systems), update, systems after update, routines, lateUpdate, destruction, render, end-of-frame
// routines, present.
TEST(FrameOrder, OneFrameRunsEveryPhaseInOrder) {
  Calls calls;
  TestGame test(0.02);
  test.game().addSystem<RecordingSystem>(calls);
  SceneManager::registerScene("Level", [&](Scene) { calls.push_back("scene.build"); });
  GameObject* object = GameObject::create("object");
  auto* recorder = object->addComponent<LifecycleRecorder>(calls, "c");
  // The list is passed as a parameter instead of captured. Captures live in the lambda object,
  // which is gone after this statement, while the coroutine frame keeps its parameters across each
  // co_await.
  recorder->startRoutine([](Calls& calls) -> Routine {
    co_await nextFrame();
    calls.push_back("routine");
    co_await waitForEndOfFrame();
    calls.push_back("routine.endOfFrame");
  }(calls));
  MainThreadQueue::post([&] { calls.push_back("queue"); });
  SceneManager::loadScene("Level", LoadSceneMode::Additive);
  // Marked before its first frame, this component gets no start or update, only its disable and
  // destroy calls at the sweep.
  destroy(GameObject::create("doomed")->addComponent<LifecycleRecorder>(calls, "doomed"));
  // Drops the awake and enable calls made during setup, so the list covers the frame alone.
  calls.clear();

  test.step();
  EXPECT_EQ(calls, (Calls{"system.pollInput", "queue", "scene.build", "c.start", "c.fixedUpdate", "system.fixedStep 20",
                          "c.update", "system.afterUpdate", "routine", "c.lateUpdate", "doomed.onDisable",
                          "doomed.onDestroy", "system.render", "routine.endOfFrame", "system.present"}));
}

}  // namespace
}  // namespace carom
