/*
 * Posts notifications on a fresh server in each test and compares the labels that callbacks leave
 * in one list, which shows who was called, how often and in which order. Registrations belong to
 * game objects and are made with addObserver, or with subscribe, whose returned object ends the
 * registration when it goes away. Several tests change the list of observers in the middle of a
 * delivery.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class NotificationServerTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // The order matters: the game has to exist before create() makes the three owners, and being
  // declared first it is also destroyed last, after the bus.
  TestGame test;
  NotificationServer bus;
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B");
  GameObject* c = GameObject::create("C");
  std::vector<std::string> calls;

  NotificationServer::SimpleAction record(std::string label) {
    return [this, label] { calls.push_back(label); };
  }
};

TEST_F(NotificationServerTest, NamesIgnoreCase) {
  bus.addObserver(a, "GameStateWillSave", record("A"));
  bus.postNotification("gamestatewillsave");
  bus.postNotification("GAMESTATEWILLSAVE");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
}

TEST_F(NotificationServerTest, SecondRegistrationOfAnOwnerIsRefused) {
  bus.addObserver(a, "X", record("first"));
  // Refused although callback type and letter case differ, because owner and name decide. The
  // warning spells the name as the refused call did.
  bus.addObserver(a, "x", [this](const std::any&) { calls.push_back("second"); });
  EXPECT_TRUE(test.log().contains("[NotificationServer] Notification already exists: A x"));
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationServerTest, DeliversInRegistrationOrderPayloadCallbackFirst) {
  // b registers before a, so the expected order cannot come from the names or from the order of
  // creation.
  bus.addObserver(b, "turnDidComplete", record("B"));
  bus.addObserver(
      a, "turnDidComplete",
      [this](const std::any& payload) { calls.push_back("A payload " + std::to_string(std::any_cast<int>(payload))); },
      record("A simple"));
  bus.addObserver(c, "turnDidComplete", record("C"));
  bus.postNotification("turnDidComplete", 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A payload 7", "A simple", "C"}));
}

TEST_F(NotificationServerTest, RemovalsDuringDeliveryTakeEffectAtOnceAdditionsOnlyLater) {
  GameObject* d = GameObject::create("D");
  // During the first post A removes C before its turn and adds D, which has to wait for the next
  // post. The nested post of Y is delivered on the spot, so "B on Y" is recorded before A returns.
  bus.addObserver(a, "X", [&] {
    calls.push_back("A");
    bus.removeObserver(c, "X");
    bus.addObserver(d, "X", record("D"));
    bus.postNotification("Y");
  });
  bus.addObserver(b, "Y", record("B on Y"));
  bus.addObserver(c, "X", record("C"));

  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B on Y"}));
  calls.clear();
  // With A gone, the second post shows D alone and the changes made by A's callback are not
  // repeated.
  bus.removeObserver(a, "X");
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"D"}));
}

TEST_F(NotificationServerTest, ASubscriptionRemovesItselfWhenItGoesAway) {
  {
    NotificationSubscription held = bus.subscribe(a, "X", record("A"));
    // An inactive subscription owns nothing, so its end must not remove the registration that held
    // made for the same owner and name.
    NotificationSubscription refused = bus.subscribe(a, "X", record("A again"));
    EXPECT_TRUE(held.active());
    EXPECT_FALSE(refused.active());
    // Moving hands over the duty to unregister: moved alone ends the registration, at the closing
    // brace between the two posts.
    NotificationSubscription moved = std::move(held);
    EXPECT_FALSE(held.active());
    bus.postNotification("X");
  }
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(bus.observerExistsInList(a, bus.observersFor("X")));
}

TEST_F(NotificationServerTest, ASubscriptionReleasedDuringDeliveryIsNotCalled) {
  // Declared first because the callback refers to it, but filled only after a is registered, so A
  // runs ahead of B. The second post resets a subscription that is already empty.
  NotificationSubscription later;
  bus.addObserver(a, "X", [&] {
    calls.push_back("A");
    later.reset();
  });
  later = bus.subscribe(b, "X", record("B"));
  bus.postNotification("X");
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
}

TEST_F(NotificationServerTest, ASubscriptionLeavesALaterRegistrationOfItsOwnerAlone) {
  NotificationSubscription first = bus.subscribe(a, "X", record("first"));
  // The registration behind first is gone, yet a gets a new one under the same name. reset() must
  // tell the two apart and leave the second in place.
  bus.removeObserver(a, "X");
  bus.addObserver(a, "X", record("second"));
  first.reset();
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(NotificationServerTest, DestroyedOwnersAreSkippedAndDropped) {
  bus.addObserver(a, "BlockWasHit", record("A"));
  bus.addObserver(b, "BlockWasHit", record("B"));
  destroyImmediate(a);
  bus.postNotification("BlockWasHit");
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
  EXPECT_EQ(bus.observersFor("BlockWasHit").size(), 1u);

  // The slot of a destroyed owner may be reused; the new object starts without registrations.
  GameObject* newcomer = GameObject::create("Newcomer");
  EXPECT_FALSE(bus.observerExistsInList(newcomer, bus.observersFor("BlockWasHit")));
  bus.addObserver(newcomer, "BlockWasHit", record("Newcomer"));
  calls.clear();
  bus.postNotification("BlockWasHit");
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "Newcomer"}));
}

TEST_F(NotificationServerTest, OwnerDestroyedByAnEarlierCallbackIsNotCalled) {
  // b is still registered when the post begins, so its owner has to be checked again right before
  // its turn.
  bus.addObserver(a, "X", [&] { destroyImmediate(b); });
  bus.addObserver(b, "X", record("B"));
  bus.postNotification("X");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(bus.observersFor("X").size(), 1u);
}

TEST_F(NotificationServerTest, IgnoresMeaninglessCallsSilently) {
  test.log().clear();
  bus.removeObserver(a, "NeverRegistered");
  bus.addObserver(nullptr, "X", record("nobody"));
  bus.addObserver(a, "", record("unnamed"));
  bus.postNotification("");
  bus.postNotification("Unobserved", std::string("payload"));
  bus.postNotification("X");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(test.log().entries().empty());
}

TEST_F(NotificationServerTest, DoesNothingWhileTheGameIsNotRunning) {
  bus.addObserver(a, "X", record("A"));
  // Post, add and remove are all ignored in this state, and the single A at the end proves it: a
  // second A would mean the first post got through, a B that b was added, and no A that a was
  // removed.
  Application::setPlaying(false);
  bus.postNotification("X");
  bus.addObserver(b, "X", record("B"));
  bus.removeObserver(a, "X");
  Application::setPlaying(true);
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(NotificationServerTest, ClearAllRemovesEveryRegistration) {
  bus.addObserver(a, "X", record("A"));
  bus.addObserver(b, "Y", record("B"));
  bus.clearAllNotifications();
  bus.postNotification("X");
  bus.postNotification("Y");
  EXPECT_TRUE(calls.empty());
  bus.addObserver(a, "X", record("A again"));
  bus.postNotification("X");
  EXPECT_EQ(calls, (std::vector<std::string>{"A again"}));
}

TEST_F(NotificationServerTest, PayloadsAreReadWithACheckedCast) {
  const int* level = nullptr;
  const std::string* wrong = nullptr;
  bus.addObserver(a, "LevelWasWon", [&](const std::any& payload) {
    // The value is compared inside the callback, while the payload surely exists; the pointer is
    // not to be read after the post.
    level = NotificationServer::payloadAs<int>(payload, "[LevelWatcher] LevelWasWon");
    wrong = NotificationServer::payloadAs<std::string>(payload, "[TextWatcher] LevelWasWon");
    EXPECT_EQ(level ? *level : 0, 12);
  });
  bus.postNotification("LevelWasWon", 12);
  EXPECT_EQ(wrong, nullptr);
  EXPECT_TRUE(test.log().contains("[TextWatcher] LevelWasWon received a payload of type"));
  EXPECT_EQ(NotificationServer::payloadAs<int>(std::any(), "[LevelWatcher]"), nullptr);
}

TEST_F(NotificationServerTest, DumpListsEveryOwner) {
  bus.addObserver(a, "X", record("A"));
  bus.addObserver(b, "X", record("B"));
  // Asked for as x though registered as X; the lines carry the spelling of the request.
  bus.dumpListForNotification("x");
  EXPECT_TRUE(test.log().contains("<color=#ff80fb>############### A x</color>"));
  EXPECT_TRUE(test.log().contains("<color=#ff80fb>############### B x</color>"));
}

}  // namespace
}  // namespace carom
