/*
 * Checks the iOS bridges away from their platform. Requests either answer with a fixed value, stay
 * silent, or go through a listener component. The answers of the native side are imitated by
 * calling the components' methods directly with raw strings, which are decoded and handed to
 * stored callbacks or posted as notifications. Several callbacks are static, so the fixture clears
 * them after each test. Private payloads are also checked to stay out of the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/bridges/KiOSAdUtilities.h"
#include "engine/bridges/KiOSCloudKeystore.h"
#include "engine/bridges/KiOSLeaderboards.h"
#include "engine/bridges/KiOSLocalNativeShare.h"
#include "engine/bridges/KiOSReplayKit.h"
#include "engine/bridges/KiOSUtilities.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class AppleBridgesTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  // The static callbacks outlive the fixture, and the ones set in these tests capture the fixture
  // or local variables. Left in place, they would refer to destroyed objects in the next test.
  void TearDown() override {
    KiOSLeaderboards::loadScoresSuccess = nullptr;
    KiOSLeaderboards::loadScoresFail = nullptr;
    KiOSLeaderboards::getIdentitySuccess = nullptr;
    KiOSLeaderboards::getIdentityFail = nullptr;
    KiOSAdUtilities::trackingAuthorizationCallback = nullptr;
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  // Records what the identity callbacks received.
  void listenForIdentity() {
    KiOSLeaderboards::getIdentitySuccess = [this](const std::vector<std::string>& parts) { identity = parts; };
    KiOSLeaderboards::getIdentityFail = [this](const std::string& error) { identityError = error; };
  }

  TestGame test;
  // Empty until a callback runs, which lets a test tell no answer from an answer with empty
  // content.
  std::optional<std::vector<std::string>> identity;
  std::optional<std::string> identityError;
};

TEST_F(AppleBridgesTest, IdentityNeedsExactlyFourPartsAndIsNeverLogged) {
  // An error of nullopt means the raw string is accepted and must arrive split into its parts.
  struct Case {
    const char* raw;
    std::optional<std::string> error;
  };
  // Only three separators around four parts are valid. A trailing semicolon counts as opening a
  // fifth, empty part, and the empty string gets its own message instead of a part count.
  const Case cases[] = {
      {"secretA;secretB;secretC;secretD", std::nullopt},
      {"secretA;secretB;secretC", "Provided identity string is not made of 4 parts, but instead is made of 3 parts"},
      {"secretA;secretB;secretC;secretD;",
       "Provided identity string is not made of 4 parts, but instead is made of 5 parts"},
      {"", "Empty identity"},
  };
  KiOSLeaderboards* listener = GameObject::create("listener")->addComponent<KiOSLeaderboards>();
  for (const Case& c : cases) {
    identity.reset();
    identityError.reset();
    // The handlers are set again for each case, so no case depends on what the previous answer did
    // to them.
    listenForIdentity();
    listener->onIdentitySuccess(c.raw);
    EXPECT_EQ(identityError, c.error) << c.raw;
    if (!c.error) {
      EXPECT_EQ(identity, (std::vector<std::string>{"secretA", "secretB", "secretC", "secretD"}));
    }
  }
  // Each part of the non-empty inputs contains this word, so one check covers accepted and
  // rejected identities alike. The log level is All, so a leak would not be hidden by filtering.
  EXPECT_FALSE(test.log().contains("secret"));
  // The rejection is still logged, with the part count but not the parts. The log line starts the
  // message in lower case, unlike the text given to the callback.
  EXPECT_TRUE(
      test.log().contains("[KiOSLeaderboards] onIdentityError - error: provided identity string is not made "
                          "of 4 parts, but instead is made of 3 parts"));
}

TEST_F(AppleBridgesTest, OffPlatformRequestsAnswerThroughTheListenerOnlyWhenItExists) {
  std::optional<std::vector<nlohmann::json>> scores;
  const auto keepScores = [&scores](const std::vector<nlohmann::json>& list) { scores = list; };
  // No listener object exists yet, so neither this request nor the next one gets an answer.
  KiOSLeaderboards::loadScoresForFriendsOnBoard("board", 10, keepScores, nullptr);
  listenForIdentity();
  // The same stored handlers are passed again further down, so the unanswered request must leave
  // them set.
  KiOSLeaderboards::getPlayerIdentity(KiOSLeaderboards::getIdentitySuccess, KiOSLeaderboards::getIdentityFail);
  EXPECT_FALSE(scores);
  EXPECT_FALSE(identityError);

  KiOSLeaderboards::startLeaderboards();
  // The second start must not create another listener object.
  KiOSLeaderboards::startLeaderboards();
  EXPECT_EQ(findObjectsOfType<KiOSLeaderboards>(true).size(), 1u);
  EXPECT_EQ(findObjectOfType<KiOSLeaderboards>()->gameObject()->name(), "iOSListenerLeaderboards");

  KiOSLeaderboards::loadScoresForFriendsOnBoard("board", 10, keepScores, nullptr);
  // Once the listener exists, the score request succeeds with an empty list, while the identity
  // request below fails with a message.
  ASSERT_TRUE(scores);
  EXPECT_TRUE(scores->empty());
  KiOSLeaderboards::getPlayerIdentity(KiOSLeaderboards::getIdentitySuccess, KiOSLeaderboards::getIdentityFail);
  EXPECT_EQ(identityError, "getPlayerIdentity called on a non iOS or tvOS platform");
}

TEST_F(AppleBridgesTest, ScoreAnswersDecodeAnArrayOrGiveAnEmptyList) {
  KiOSLeaderboards* listener = GameObject::create("listener")->addComponent<KiOSLeaderboards>();
  std::vector<nlohmann::json> scores;
  KiOSLeaderboards::loadScoresSuccess = [&scores](const std::vector<nlohmann::json>& list) { scores = list; };
  listener->scoresDidLoad(R"([{"rank":1},{"rank":2}])");
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[1]["rank"], 2);
  // An object, malformed text and a bare number are not arrays. On the first pass scores still
  // holds two entries, so finding it empty proves that the callback ran with an empty list and was
  // not skipped.
  for (const char* raw : {"{\"rank\":1}", "not json", "7"}) {
    listener->scoresDidLoad(raw);
    EXPECT_TRUE(scores.empty()) << raw;
  }
  std::string failure;
  KiOSLeaderboards::loadScoresFail = [&failure](const std::string& error) { failure = error; };
  listener->scoresFailedToLoad("offline");
  EXPECT_EQ(failure, "offline");
}

TEST_F(AppleBridgesTest, CloudStoreAnswerIsAMapOrNoneAndItsContentsStayOutOfTheLog) {
  KiOSCloudKeystore* store = GameObject::create("store")->addComponent<KiOSCloudKeystore>();
  store->cloudStoreDidChange("{}");  // no action yet: nothing to call
  std::vector<std::optional<KiOSCloudKeystore::CloudStore>> received;
  store->storeDidChangeAction = [&received](const std::optional<KiOSCloudKeystore::CloudStore>& s) {
    received.push_back(s);
  };
  // The four payloads give, in order, an empty map, none because an array is not a map, a map with
  // two entries, and none because the text does not parse.
  store->cloudStoreDidChange("");
  store->cloudStoreDidChange("[1]");
  store->cloudStoreDidChange("{\"save\":\"privateState\",\"n\":3}");
  store->cloudStoreDidChange("{broken");
  // Four and not five: the change sent before the action was set is not delivered later.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0], KiOSCloudKeystore::CloudStore{});
  EXPECT_EQ(received[1], std::nullopt);
  ASSERT_TRUE(received[2]);
  EXPECT_EQ(received[2]->at("save"), "privateState");
  EXPECT_EQ(received[2]->at("n"), 3);
  EXPECT_EQ(received[3], std::nullopt);
  // The value was delivered to the action above, but its text must not be logged along the way.
  EXPECT_FALSE(test.log().contains("privateState"));
  EXPECT_EQ(KiOSCloudKeystore::startCloudKeystore(), nullptr);
}

TEST_F(AppleBridgesTest, ShareAnswerPostsTheSharedCompletion) {
  GameObject* watcher = GameObject::create("watcher");
  int completions = 0;
  NotificationServer::instance().addObserver(watcher, "NativeShareDidComplete", [&completions] { ++completions; });
  // Off the platform this request posts nothing by itself. The notification comes from
  // shareDidComplete below, under the same name that the Android share test observes.
  KiOSLocalNativeShare::showNativeShare("look", "https://example.invalid", "ShareImage.png");
  EXPECT_EQ(completions, 0);
  GameObject::create("share")->addComponent<KiOSLocalNativeShare>()->shareDidComplete("true");
  EXPECT_EQ(completions, 1);
  // The observer holds a reference to the local counter and must go before it does.
  NotificationServer::instance().removeObserver(watcher, "NativeShareDidComplete");
}

TEST_F(AppleBridgesTest, TrackingAnswerReachesTheStoredCallback) {
  // The handler would fail the test if it ran. Off the platform it is neither called nor stored,
  // as the next line shows.
  KiOSAdUtilities::RequestTrackingAuthorization([](const std::string&) { FAIL() << "kept off the platform"; });
  EXPECT_FALSE(KiOSAdUtilities::trackingAuthorizationCallback);
  EXPECT_FALSE(KiOSAdUtilities::NeedsToRequestTrackingAuthorization());
  std::string status;
  KiOSAdUtilities::trackingAuthorizationCallback = [&status](const std::string& s) { status = s; };
  // The status is handed over as the string it arrived as, without conversion.
  GameObject::create("ads")->addComponent<KiOSAdUtilities>()->RequestTrackingAuthorizationDidComplete("3");
  EXPECT_EQ(status, "3");
  EXPECT_TRUE(test.log().contains("[KiOSAdUtilities] RequestTrackingAuthorizationDidComplete - 3"));
}

TEST_F(AppleBridgesTest, FixedRepliesNeverClaimAService) {
  EXPECT_FALSE(KiOSUtilities::isIosMusicPlaying());
  EXPECT_FALSE(KiOSUtilities::canOpenDodgyURL());
  EXPECT_FALSE(KiOSUtilities::tryRequestAppStoreReview());
  EXPECT_EQ(KiOSUtilities::getMobileCountryCode(), std::nullopt);
  // The value -1 cannot be confused with a measured size of 0.
  EXPECT_EQ(KiOSUtilities::GetFreeStorageSpaceMB(), -1);
  EXPECT_EQ(KiOSReplayKit::startReplayKit(), nullptr);
  EXPECT_FALSE(KiOSReplayKit::isReplayKitAvailable());
}

}  // namespace
}  // namespace carom
