/*
 * Checks how booter components pass the two boot steps on to a controller and then complete them.
 * The controllers append to a shared list, while the completions append to the fixture's own list,
 * so each test can compare what was booted with what was reported as done. The controller comes
 * from the booter's field if set, otherwise from a lookup, and with neither the step is left
 * uncompleted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "engine/boot/ControllerBooter.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// What the test controllers were asked to do, in order.
std::vector<std::string> bootCalls;

// Declares only bootstrap, so SoundBooter also shows that ControllerBooter accepts a controller
// class that declares no second step.
class SoundController : public Component {
 public:
  void bootstrap() { bootCalls.push_back("bootstrap " + gameObject()->name()); }
};

// As a singleton it can be found through its single instance, and it records both steps, so
// forwarding of the second one is visible.
class LevelController : public SingletonComponent<LevelController> {
 public:
  void bootstrap() { bootCalls.push_back("bootstrap " + gameObject()->name()); }
  void bootstrapDidComplete() { bootCalls.push_back("completed " + gameObject()->name()); }
};

class SoundBooter : public ControllerBooter<SoundController> {};
class LevelControllerBooter : public ControllerBooter<LevelController> {};
class PlainMember : public BootableComponent {};

class ControllerBooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The list is global to this namespace, so entries from an earlier test would otherwise
    // remain.
    bootCalls.clear();
  }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  BootCompletion completion(const char* step) {
    // Captures the fixture by pointer, so the completion must not be called after the test has
    // ended.
    return BootCompletion(step, [this, step] { completed.push_back(step); });
  }

  TestGame test;
  std::vector<std::string> completed;
};

TEST_F(ControllerBooterTest, BaseStepsCompleteAtOnce) {
  auto* member = GameObject::create("member")->addComponent<PlainMember>();
  EXPECT_FALSE(member->needsCompletion);
  member->bootstrap(completion("first"));
  member->bootstrapDidComplete(completion("second"));
  EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControllerBooterTest, BootsTheControllerSetInTheSceneFirst) {
  GameObject::create("searched")->addComponent<SoundController>();
  auto* chosen = GameObject::create("chosen")->addComponent<SoundController>();
  auto* booter = GameObject::create("booter")->addComponent<SoundBooter>();
  // The object named searched was created first and would satisfy a lookup, so booting chosen
  // proves that the field takes precedence.
  booter->itemToBoot = chosen;
  booter->bootstrap(completion("sound"));
  EXPECT_EQ(bootCalls, (std::vector<std::string>{"bootstrap chosen"}));
  EXPECT_EQ(completed, (std::vector<std::string>{"sound"}));
}

TEST_F(ControllerBooterTest, FallsBackToTheSingleInstanceAndForwardsTheSecondStep) {
  // itemToBoot stays unset in this test, which forces the booter to look the controller up.
  GameObject::create("levels")->addComponent<LevelController>();
  auto* booter = GameObject::create("booter")->addComponent<LevelControllerBooter>();
  booter->bootstrap(completion("first"));
  booter->bootstrapDidComplete(completion("second"));
  EXPECT_EQ(bootCalls, (std::vector<std::string>{"bootstrap levels", "completed levels"}));
  EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControllerBooterTest, MissingControllerStopsTheBootWithAnError) {
  auto* booter = GameObject::create("booter")->addComponent<SoundBooter>();
  // The completion is a temporary. The booter finds no controller and returns without calling it,
  // so its destruction adds the second log line checked below.
  booter->bootstrap(completion("SoundBooter"));
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(test.log().contains("[SoundBooter] Cannot find SoundController to boot it."));
  EXPECT_TRUE(test.log().contains("[BootableComponent] SoundBooter dropped its completion"));
}

}  // namespace
}  // namespace carom
