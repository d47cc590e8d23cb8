/*
 * Drives the backend client through logins, reconnects, cloud saves, tiered daily scores and the
 * equipped ball, against a live loopback server. Each test starts calls whose callbacks append to
 * a vector, steps the game until the expected answers are in, then checks their order, the game
 * log and the client's static state. Calls that must answer at once are checked before any frame
 * is stepped. The client keeps its login in class-wide state, so the fixture resets that between
 * tests and whenever it simulates a restart.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/net/HttpClient.h"
#include "services/backend/GameSparksController.h"
#include "services/social/QQWrapper.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "tests/services/backend/BackendStoresFixture.h"

namespace carom {
namespace {

// The backend client in a headless game with a booted state store, against a real backend on a
// loopback port. Frames are stepped only once every exchange in flight has ended, so an answer
// arrives by the next frame however fast the frames run.
class GameSparksControllerTest : public BackendStoresFixture {
 protected:
  void SetUp() override {
    BackendStoresFixture::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function. Without this check a skipped
    // run would go on to use a backend that was never created.
    if (IsSkipped()) return;
    configure(backend->url(), "test-key");
    ASSERT_TRUE(state.boot());
    controller = GameObject::create("GameSparksController")->addComponent<GameSparksController>();
  }
  // Class state and environment values outlive a single test, so they are reset here, including
  // the QQAppID that one test sets. gtest calls this after a skipped SetUp too, so it must not
  // touch controller or backend, which are null then.
  void TearDown() override {
    GameSparksController::resetClassState();
    QQWrapper::resetClassState();
    for (const char* key : {"GameSparksUrl", "GameSparksApiKey", "enable GameSparks", "QQAppID"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  // The reconnect test turns the backend off by passing "NA" as the key; the enable flag stays
  // "true" in either case.
  static void configure(const std::string& url, const std::string& apiKey) {
    EnvironmentController& configuration = EnvironmentController::instance();
    configuration.addEnvironmentValueForKey(url, "GameSparksUrl");
    configuration.addEnvironmentValueForKey(apiKey, "GameSparksApiKey");
    configuration.addEnvironmentValueForKey(std::string("true"), "enable GameSparks");
  }
  // The condition is tested before each frame and once more after the last, so one met by the
  // final frame still counts, and one already true steps nothing. It runs many times and should
  // have no side effects.
  bool settle(const std::function<bool()>& condition, int frames = 900) {
    for (int i = 0; i < frames && !condition(); ++i) {
      HttpClient::shared().finishAll();
      state.game.step();
    }
    return condition();
  }
  void settleFrames(int frames) {
    // A condition that never holds makes settle use up its whole frame count.
    settle([] { return false; }, frames);
  }
  // Starts a login and steps until its callback has run; the answers it got, in order.
  std::vector<bool> loginWith(void (*connect)(bool, GameSparksController::ConnectCallback)) {
    // The callback shares ownership of the vector, so an answer arriving after this method has
    // returned still has somewhere to go.
    auto answers = std::make_shared<std::vector<bool>>();
    connect(false, [answers](bool ok) { answers->push_back(ok); });
    settle([&] { return !answers->empty(); });
    // The extra frames give a wrong second answer time to show up; callers compare the whole
    // vector, so a login must answer exactly once.
    settleFrames(5);
    return *answers;
  }
  // A new game session over the same data folder: the client is built afresh, as after a restart.
  void restartClient() {
    destroy(controller->gameObject());
    if (GameObject* sdk = GameObject::find(BackendSdk::kObjectName)) destroy(sdk);
    state.game.step();
    // Destroying the objects does not clear static members. MyUserId has to be empty again, or a
    // later wait for it to be filled would end at once. The stored login kind must survive, since
    // Bootstrap reconnects from it.
    GameSparksController::resetClassState();
    controller = GameObject::create("GameSparksController")->addComponent<GameSparksController>();
  }

  // Destroyed before the base fixture's backend, so the game goes away while the server object
  // still exists.
  BootedStateStore state;
  // Points at the current component only; restartClient replaces it, so a copy taken earlier must
  // not be used afterwards.
  GameSparksController* controller = nullptr;
};

TEST_P(GameSparksControllerTest, ADeviceLoginIsRememberedOnlyOnceAcceptedAndBringsTheCloudCopyBackNextTime) {
  EXPECT_EQ(GameSparksController::LastLoginAuthenticationType(), 0);
  EXPECT_FALSE(GameSparksController::IsLoggedIn());
  EXPECT_EQ(loginWith(&GameSparksController::ConnectToGameSparksWithDevice), std::vector<bool>{true});
  // 10 is the kind a device login stores, and the one the reconnect test expects Bootstrap to act
  // on.
  EXPECT_EQ(GameSparksController::LastLoginAuthenticationType(), 10);
  EXPECT_TRUE(GameSparksController::IsLoggedIn());
  EXPECT_FALSE(GameSparksController::MyUserName.empty());
  EXPECT_TRUE(state.game.log().contains("[GameStateController] There is no cloud save"));
  // Copied because restartClient resets the static id that the reconnected session is compared
  // with.
  const std::string me = GameSparksController::MyUserId;
  ASSERT_FALSE(me.empty());

  controller->SetCloudSaveStringForKey("gameid", "g-1");
  controller->SetCloudSaveStringForKey("gamestate", "the whole state");
  std::vector<bool> uploads;
  controller->UploadCloudSave([&](bool ok) { uploads.push_back(ok); });
  controller->UploadCloudSave([&](bool ok) { uploads.push_back(ok); });
  EXPECT_EQ(uploads, std::vector<bool>{false}) << "the second upload answers at once while the first is out";
  // Answers are stored in order of arrival: the refused second upload is at index 0, so uploads[1]
  // belongs to the first call.
  ASSERT_TRUE(settle([&] { return uploads.size() == 2; }));
  EXPECT_TRUE(uploads[1]);

  restartClient();
  // Clearing the log makes sure the cloudDidUpdate line found below comes from the second session.
  state.game.log().clear();
  GameSparksController::Bootstrap();
  // Bootstrap takes no callback here, so the user id signals the login. The cloud copy is read
  // without further frames, so it must be in place by the end of the frame in which the id
  // appears.
  ASSERT_TRUE(settle([] { return !GameSparksController::MyUserId.empty(); }));
  EXPECT_EQ(GameSparksController::MyUserId, me);
  EXPECT_EQ(controller->GetCloudSaveStringForKey("gamestate"), "the whole state");
  EXPECT_EQ(controller->GetCloudSaveStringForKey("gameid"), "g-1");
  EXPECT_TRUE(state.game.log().contains("[GameStateController] cloudDidUpdate for GameSparksController"));
  EXPECT_FALSE(state.game.log().contains(SystemInfo::deviceUniqueIdentifier())) << "the device id is a credential";
}

TEST_P(GameSparksControllerTest, AnUnreachableServiceFailsTheLoginAfterItsWaitAndKeepsTheStoredKind) {
  // A kind other than the device login's 10, so that a failed attempt overwriting it would be
  // noticed.
  GameSparksController::setLastLoginAuthenticationType(40);
  backend->stop();
  auto answers = std::make_shared<std::vector<bool>>();
  GameSparksController::ConnectToGameSparksWithDevice(true, [answers](bool ok) { answers->push_back(ok); });
  settleFrames(300);
  EXPECT_TRUE(answers->empty()) << "the wait lasts about ten seconds of engine time";
  // Together with the 300 silent frames above, the failure has to arrive after frame 300 and by
  // frame 900.
  ASSERT_TRUE(settle([&] { return !answers->empty(); }, 600));
  EXPECT_EQ(*answers, std::vector<bool>{false});
  EXPECT_TRUE(state.game.log().contains("[GameSparksController] The GameSparks service is not available"));
  EXPECT_EQ(GameSparksController::LastLoginAuthenticationType(), 40);
  EXPECT_FALSE(GameSparksController::IsLoggedIn());
}

TEST_P(GameSparksControllerTest, TheBootReconnectFollowsTheStoredKind) {
  struct Case {
    int kind;
    bool enabled;
    // Empty when the row expects no particular message; the log check is then left out.
    std::string logged;
    bool connects;
  };
  // The two rows of kind 10 differ only in whether the backend is enabled, so they show that the
  // setting alone stops the reconnect.
  const Case cases[] = {
      {0, true, "", false},
      {20, true, "[GameSparksController] ConnectToGameSparksWithGameCenter() was called in a non iOS or tvOS build.",
       false},
      {15, true, "[GameSparksController] Bootstrap() does not correctly handle AuthenticationType: '15'", false},
      {10, false, "[GameSparksController] Bootstrap() skips the reconnect: the backend is not enabled", false},
      {10, true, "[GameSparksController] CallConnectCallback() called with success='True'", true},
  };
  for (const Case& c : cases) {
    restartClient();
    state.game.log().clear();
    // Set before Bootstrap, and again for each row, because the disabled row leaves "NA" behind
    // for the one after it.
    configure(backend->url(), c.enabled ? "test-key" : "NA");
    GameSparksController::setLastLoginAuthenticationType(c.kind);
    GameSparksController::Bootstrap();
    settleFrames(30);
    if (!c.logged.empty()) {
      EXPECT_TRUE(state.game.log().contains(c.logged)) << c.kind;
    }
    EXPECT_EQ(state.game.log().contains("[GameSparksController] Starting the GameSparks connection"), c.connects)
        << c.kind;
    EXPECT_EQ(GameSparksController::LastLoginAuthenticationType(), c.kind) << "the stored kind is never cleared";
  }
}

TEST_P(GameSparksControllerTest, LoginsWhoseCredentialCannotBeHadHereFailAtOnceAndStoreNothing) {
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("12345"), "QQAppID");
  struct Case {
    void (*connect)(bool, GameSparksController::ConnectCallback);
    std::string logged;
  };
  // The best-auth row expects the same message as the Facebook row, since that choice ends up on
  // the Facebook path here.
  const Case cases[] = {
      {&GameSparksController::ConnectToGameSparksWithGameCenter,
       "ConnectToGameSparksWithGameCenter() was called in a non iOS or tvOS build."},
      {&GameSparksController::ConnectToGameSparksWithGooglePlay,
       "ConnectToGameSparksWithGooglePlayLoginCallback() called with ok='False'"},
      {&GameSparksController::ConnectToGameSparksWithFacebook,
       "ConnectToGameSparksWithFacebookInitCallback() was called before Facebook has been initialized."},
      {&GameSparksController::ConnectToGameSparksWithBestAuth,
       "ConnectToGameSparksWithFacebookInitCallback() was called before Facebook has been initialized."},
      {&GameSparksController::ConnectToGameSparksWithWeChat,
       "[WeChatWrapper] TryToAuthenticate - Can't show WeChat login"},
      {&GameSparksController::ConnectToGameSparksWithQQ,
       "[QQWrapper] TryToAuthenticate - Error: qqwrapper.QQEntryActivity.sendAuthRequest is not available"},
  };
  for (const Case& c : cases) {
    // Two rows expect identical text, so without this the best-auth row could pass on the line
    // logged by the Facebook row.
    state.game.log().clear();
    EXPECT_EQ(loginWith(c.connect), std::vector<bool>{false}) << c.logged;
    EXPECT_TRUE(state.game.log().contains(c.logged)) << c.logged;
    EXPECT_EQ(GameSparksController::LastLoginAuthenticationType(), 0);
  }
}

TEST_P(GameSparksControllerTest, ALoginStartedOverAPendingOneAnswersTheEarlierCallerWithFalse) {
  std::vector<std::string> answers;
  GameSparksController::ConnectToGameSparksWithDevice(
      false, [&](bool ok) { answers.push_back(ok ? "first ok" : "first failed"); });
  GameSparksController::ConnectToGameSparksWithDevice(
      false, [&](bool ok) { answers.push_back(ok ? "second ok" : "second failed"); });
  // No frame has been stepped yet, so the first caller must be answered from inside the second
  // connect call.
  EXPECT_EQ(answers, std::vector<std::string>{"first failed"});
  ASSERT_TRUE(settle([&] { return answers.size() == 2; }));
  // Leaves time for a stray late answer to the first caller, which would make the vector longer
  // than two.
  settleFrames(10);
  EXPECT_EQ(answers, (std::vector<std::string>{"first failed", "second ok"}));
}

TEST_P(GameSparksControllerTest, TheGameGoesOnWhileTheBackendIsDownAndReconnectsWhenItReturns) {
  ASSERT_EQ(loginWith(&GameSparksController::ConnectToGameSparksWithDevice), std::vector<bool>{true});
  controller->SetCloudSaveStringForKey("gamestate", "before the outage");
  backend->stop();
  std::vector<bool> uploads;
  controller->UploadCloudSave([&](bool ok) { uploads.push_back(ok); });
  ASSERT_TRUE(settle([&] { return !uploads.empty(); }));
  EXPECT_FALSE(uploads[0]);
  EXPECT_TRUE(state.game.log().contains("[GameSparksController] LogEventRequest_UpdateCloudSave failed with error: "));
  EXPECT_FALSE(GameSparksController::IsGameSparksAvailable());
  // The failed upload already marks the service unavailable; these frames give the client time to
  // notice the loss and log its own attempt to reconnect.
  settleFrames(600);
  EXPECT_TRUE(state.game.log().contains("[GameSparksController] GameSparks connection lost, re-establishing it"));

  // The client is not configured again, so the restarted server has to answer at the same URL. No
  // new login is made either, which is what the IsLoggedIn check relies on.
  ASSERT_TRUE(backend->start());
  ASSERT_TRUE(settle([] { return GameSparksController::IsGameSparksAvailable(); }, 3600));
  EXPECT_TRUE(GameSparksController::IsLoggedIn()) << "the session outlives the outage";
  controller->SetCloudSaveStringForKey("gamestate", "after the outage");
  controller->UploadCloudSave([&](bool ok) { uploads.push_back(ok); });
  ASSERT_TRUE(settle([&] { return uploads.size() == 2; }));
  EXPECT_TRUE(uploads[1]);
}

TEST_P(GameSparksControllerTest, TheCloudCopyIsTouchedOnlyWhileLoggedIn) {
  controller->SetCloudSaveStringForKey("gamestate", "offline");
  EXPECT_EQ(controller->GetCloudSaveStringForKey("gamestate"), std::nullopt);
  EXPECT_FALSE(controller->CloudSaveIsReady());
  std::vector<bool> uploads;
  controller->UploadCloudSave([&](bool ok) { uploads.push_back(ok); });
  // Checked without stepping a frame: while logged out, the refusal comes inside the call.
  EXPECT_EQ(uploads, std::vector<bool>{false});
}

TEST_P(GameSparksControllerTest, TheDailyScoreFindsItsTierAndTodaysStandingsInIt) {
  FakeTrustedTime clock;
  // Fixes the day, so that the 20270301 passed to the tier lookups means today.
  clock.utc = utcDate("2027-03-01 12:00:00");
  std::vector<bool> posts;
  std::vector<int> tiers;
  std::vector<std::vector<GameSparksScoreEntry>> standings;
  const auto post = [&](int score) {
    GameSparksController::TryPostTieredDailyHighScore("seeded", score, [&](bool ok) { posts.push_back(ok); });
  };
  const auto read = [&] {
    GameSparksController::TryGetTieredDailyHighScores("seeded", 5, true, [&](auto entries) {
      standings.push_back(std::move(entries));
    });
  };
  // Logged out, every call answers at once and neutrally.
  post(1200);
  GameSparksController::TryGetHighestDailyTier("seeded", 20270301, [&](int tier) { tiers.push_back(tier); });
  read();
  EXPECT_EQ(posts, std::vector<bool>{false});
  EXPECT_EQ(tiers, std::vector<int>{0});
  ASSERT_EQ(standings.size(), 1u);
  EXPECT_TRUE(standings[0].empty());

  ASSERT_EQ(loginWith(&GameSparksController::ConnectToGameSparksWithDevice), std::vector<bool>{true});
  read();
  ASSERT_TRUE(settle([&] { return standings.size() == 2; }));
  ASSERT_EQ(standings[1].size(), 1u) << "no tier yet: the player's no-score row";
  EXPECT_EQ(standings[1][0].Rank, -1);
  EXPECT_TRUE(standings[1][0].IsMe);

  post(1200);
  post(300);
  // The count includes the refusal from before the login. Waiting for both posts here keeps the
  // tier and standings requests below from overtaking them.
  ASSERT_TRUE(settle([&] { return posts.size() == 3; }));
  EXPECT_EQ(posts, (std::vector<bool>{false, true, true})) << "a run below the tier reached counts as posted";
  GameSparksController::TryGetHighestDailyTier("seeded", 20270301, [&](int tier) { tiers.push_back(tier); });
  read();
  ASSERT_TRUE(settle([&] { return standings.size() == 3 && tiers.size() == 2; }));
  EXPECT_EQ(tiers[1], 2);
  ASSERT_EQ(standings[2].size(), 1u);
  EXPECT_TRUE(standings[2][0].IsMe);
  // The later 300 must not replace the 1200 that reached tier 2.
  EXPECT_EQ(standings[2][0].Score, 1200);
  EXPECT_EQ(standings[2][0].Rank, 1);
  EXPECT_EQ(standings[2][0].Tier, 2);
}

// gtest expands parameterized suites when it initializes, not at this point, so the test defined
// further down also runs over both stores.
CAROM_OVER_BOTH_STORES(GameSparksControllerTest);

}  // namespace
}  // namespace carom

namespace carom {
namespace {

TEST_P(GameSparksControllerTest, TheEquippedBallReachesTheBackendOnlyWhileLoggedIn) {
  std::vector<bool> answers;
  const auto answer = [&](bool ok) { answers.push_back(ok); };
  GameSparksController::UpdateEquippedWumbleBall("pattern_disco", answer);
  GameSparksController::UpdateEquippedWumbleBall("", answer);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  // Logged even though nobody is logged in, so the empty id has to be noticed whatever the login
  // state.
  EXPECT_TRUE(state.game.log().contains("[GameSparksController] UpdateEquippedWumbleBall was passed an empty wumbleBallId"));
  ASSERT_EQ(loginWith(&GameSparksController::ConnectToGameSparksWithDevice), std::vector<bool>{true});
  GameSparksController::UpdateEquippedWumbleBall("pattern_disco", answer);
  ASSERT_TRUE(settle([&] { return answers.size() == 3; }));
  EXPECT_TRUE(answers[2]);
  // Read straight from the server's store, so this proves the value arrived and not merely that
  // the client reported success.
  EXPECT_EQ(backend->store().equippedBall(GameSparksController::MyUserId), "pattern_disco");
}

}  // namespace
}  // namespace carom
