/*
 * Checks the frame-by-frame course of the boot chain, from the hand-over to the game start.
 * Recording members note the frame of each step, and the fixture collects these notes together
 * with the notifications and progress values of the controller. The chain makes two passes over
 * its members, one step per frame: bootstrap for everyone, then a completion step for member zero
 * and those that asked. Further tests cover an empty chain, members that stall, throw or finish
 * late, and what the hand-over resets.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/boot/BootController.h"
#include "engine/boot/BootableComponent.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Events = std::vector<std::string>;

// A chain member that records its steps with the frame they ran in.
class RecordingMember : public BootableComponent {
 public:
  RecordingMember(Events& events, std::string label) : events_(events), label_(std::move(label)) {}

  // These switches are set by a test before the boot starts and choose how the first step behaves.
  bool setFlagDuringBootstrap = false;
  bool holdFirstStep = false;
  bool throwInFirstStep = false;
  BootCompletion held;

  void bootstrap(BootCompletion completion) override {
    // Recorded before anything can go wrong, so a step that throws or holds its completion still
    // shows up in the events.
    record("bootstrap");
    if (throwInFirstStep) throw std::runtime_error("unreadable file");
    if (setFlagDuringBootstrap) needsCompletion = true;
    if (holdFirstStep) {
      // The chain waits until the test calls the stored completion; returning here alone does not
      // move it on.
      held = std::move(completion);
      return;
    }
    completion();
  }
  void bootstrapDidComplete(BootCompletion completion) override {
    record("didComplete");
    completion();
  }

 private:
  void record(const char* step) { events_.push_back(label_ + "." + step + "@" + std::to_string(Time::frameCount())); }
  Events& events_;
  std::string label_;
};

class BootChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* object = GameObject::create("Boot");
    boot = object->addComponent<BootController>();
    auto& bus = NotificationServer::instance();
    bus.addObserver(object, "BootstrapProgressUpdateNotification", [this](const std::any& payload) {
      // The pointer form of any_cast gives null for another type instead of throwing. The value -1
      // then makes the comparison of the progress list fail visibly.
      const float* value = std::any_cast<float>(&payload);
      progress.push_back(value ? *value : -1.0f);
    });
    bus.addObserver(object, "BootstrapDidCompleteNotification",
                    [this] { events.push_back("didCompleteNotification@" + std::to_string(Time::frameCount())); });
    boot->gameStartEvent.addListener([this] { events.push_back("gameStart@" + std::to_string(Time::frameCount())); });
  }
  // The hand-over switches the global log format, so it is set back for the tests that follow.
  void TearDown() override { KDebug::SetLogFormat(KDebug::LogFormat::Standard); }

  // Members boot in the order in which they are added; the first one added is member zero.
  RecordingMember* addMember(const std::string& label) {
    auto* member = GameObject::create(label)->addComponent<RecordingMember>(events, label);
    boot->bootChain.push_back(Ref<BootableComponent>(member));
    return member;
  }
  std::string at(const std::string& what, long frame) const { return what + "@" + std::to_string(frame); }

  TestGame game;
  BootController* boot = nullptr;
  Events events;
  std::vector<float> progress;
};

TEST_F(BootChainTest, FourMembersBootOneStepPerFrame) {
  for (const char* label : {"m0", "m1", "m2", "m3"}) addMember(label);
  game.step();
  const long handOver = Time::frameCount();
  // With n members the first pass takes frames f + 1 to f + n, the second takes the next n, and
  // the boot ends at f + 2n + 2. For four members that is f + 10, so twelve steps are enough.
  boot->bootLoadDidComplete();
  game.step(12);

  const long f = handOver;
  EXPECT_EQ(events, (Events{at("m0.bootstrap", f + 1), at("m1.bootstrap", f + 2), at("m2.bootstrap", f + 3),
                            at("m3.bootstrap", f + 4), at("m0.didComplete", f + 5),
                            at("didCompleteNotification", f + 10), at("gameStart", f + 10)}));
  // Progress moves by 1 / 2n: with four members there are eight steps of 0.125, and the final 1.0
  // makes nine values.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
  EXPECT_TRUE(boot->chainControl->finished());
}

TEST_F(BootChainTest, SecondPassRunsMemberZeroAndThoseThatAsked) {
  addMember("m0");
  addMember("m1");
  addMember("m2")->setFlagDuringBootstrap = true;
  game.step();
  const long f = Time::frameCount();
  boot->bootLoadDidComplete();
  game.step(10);
  // Member m1 did not ask for the second pass, yet its turn still takes frame f + 5, so m2 follows
  // at f + 6 and not earlier.
  EXPECT_EQ(events, (Events{at("m0.bootstrap", f + 1), at("m1.bootstrap", f + 2), at("m2.bootstrap", f + 3),
                            at("m0.didComplete", f + 4), at("m2.didComplete", f + 6),
                            at("didCompleteNotification", f + 8), at("gameStart", f + 8)}));
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 6, 2.0f / 6, 0.5f, 4.0f / 6, 5.0f / 6, 1.0f}));
}

TEST_F(BootChainTest, EmptyChainCompletesOneFrameAfterItStarts) {
  // The message about the empty chain is looked for below, so logging is switched on for this boot
  // and off again afterwards.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  game.step();
  const long f = Time::frameCount();
  boot->bootLoadDidComplete();
  game.step(3);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  // Without members there are no steps to report, so the single value is the final one.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(events, (Events{at("didCompleteNotification", f + 2), at("gameStart", f + 2)}));
  EXPECT_TRUE(game.log().contains("[BOOT] chain is empty"));
}

TEST_F(BootChainTest, HandOverSwitchesTheLogFormatAndClearsTheRegistryBeforePreBoot) {
  CommandDispatch::dispatcher().registerFunction("leftover", [](Command&) {});
  bool registryEmptyAtPreBoot = false;
  boot->preBootEvent.addListener([&] { registryEmptyAtPreBoot = !CommandDispatch::dispatcher().isRegistered("leftover"); });
  addMember("m0");
  boot->bootLoadDidComplete();
  // No step has run, so the registry was cleared and the listeners were called within the
  // hand-over itself. The members start in a later frame, which is why the events are still empty.
  EXPECT_TRUE(registryEmptyAtPreBoot);
  EXPECT_EQ(KDebug::logFormat(), KDebug::LogFormat::Timestamped);
  EXPECT_TRUE(events.empty());
}

TEST_F(BootChainTest, StalledMemberStopsTheBootWithOneWarning) {
  addMember("m0");
  addMember("m1")->holdFirstStep = true;
  addMember("m2");
  boot->bootLoadDidComplete();
  // At sixty steps a second this is eleven seconds, just past the ten after which the warning
  // comes.
  game.step(11 * 60);

  // Only m0 has finished. The next value, 1/6, does not come while m1 holds its completion, and m2
  // never starts.
  EXPECT_EQ(progress, std::vector<float>{0.0f});
  ASSERT_EQ(events.size(), 2u);
  const auto entries = game.log().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].severity, LogSeverity::Warning);
  EXPECT_NE(entries[0].message.find("'m1.bootstrap' has not completed after 10s"), std::string::npos);
}

TEST_F(BootChainTest, AMemberThatThrowsIsLoggedAndTheBootGoesOn) {
  addMember("m0");
  addMember("m1")->throwInFirstStep = true;
  addMember("m2");
  boot->bootLoadDidComplete();
  game.step(12);
  EXPECT_TRUE(boot->chainControl->finished());
  // The first nine characters are the event's name without its frame number.
  EXPECT_EQ(events.back().substr(0, 9), "gameStart");
  EXPECT_TRUE(game.log().contains("'m1.bootstrap' failed (unreadable file); the boot goes on"));
}

TEST_F(BootChainTest, LateCompletionDelaysLaterMembersOnly) {
  addMember("m0");
  RecordingMember* slow = addMember("m1");
  slow->holdFirstStep = true;
  addMember("m2");
  game.step();
  const long f = Time::frameCount();
  boot->bootLoadDidComplete();
  game.step(12);
  // Called between two steps, at frame f + 12, so m2 starts in the very next frame.
  slow->held();
  game.step(8);
  // m1 finished ten frames after its own frame (f + 2): everything after it moves by those ten.
  EXPECT_EQ(events[2], at("m2.bootstrap", f + 3 + 10));
  EXPECT_EQ(events.back(), at("gameStart", f + 2 * 3 + 2 + 10));
  // The delay adds no progress values: three members still give six steps and the final 1.0.
  EXPECT_EQ(progress.size(), 7u);
}

TEST_F(BootChainTest, LoadTimeTotalIsWrittenOnceWhateverTheLogLevel) {
  for (const char* label : {"m0", "m1"}) addMember(label);
  boot->loadTimeLogLevel = 2;
  boot->bootLoadDidComplete();
  game.step(8);
  const auto entries = game.log().entries();
  // The total is the sole entry of the whole boot, written as a warning.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].severity, LogSeverity::Warning);
  EXPECT_TRUE(entries[0].message.starts_with("[BootChainController] Load time for 'BootChainController Boot Process' was: "));
  EXPECT_TRUE(entries[0].message.ends_with("s"));
}

}  // namespace
}  // namespace carom
