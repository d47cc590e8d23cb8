/*
 * Tests the wrapper around the store's game services and the leaderboard controller built on it.
 * The first test puts broken services underneath and expects each call to end in one neutral
 * answer. The others use the local game services: a score set while signed out has to wait for a
 * sign-in, and the store and settings decide which leaderboard platform is made. Wrapper,
 * controller and services are shared state, so resetAll() runs around each test, and configure()
 * has to come before bootstrap().
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocalGameServices.h"
#include "services/social/LeaderboardButton.h"
#include "services/social/LeaderboardController.h"
#include "services/social/SocialWrapper.h"
#include "tests/services/social/SocialFakes.h"
#include "tests/support/TestGame.h"
#include "tests/support/backend/LoopbackBackend.h"

namespace carom {
namespace {

// Runs the game in half-second frames and starts each test from cleared services, wrapper state
// and controller, with no backend address set.
class SocialWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    resetAll();
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    resetAll();
    for (const char* key :
         {LeaderboardController::kEnableKey, LeaderboardController::kLeaderboardIdKey, "marketplaceForLinking"}) {
      // Unlike resetAll(), this also takes back the settings made by configure(), so a later test
      // does not find a store or leaderboard already chosen.
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
    Preferences::device().setString(LeaderboardController::kDoNotAskKey, "NO");
  }
  static void resetAll() {
    LocalGameServices::shared().reset();
    SocialWrapper::resetClassState();
    LeaderboardController::instance().reset();
    LocalServiceBackend::setUrl("");
  }
  // The default of 600 frames is 300 seconds of game time here, because each frame lasts half a
  // second.
  bool settle(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames && !condition(); ++i) {
      HttpClient::shared().finishAll();
      game.step();
    }
    return condition();
  }
  static void configure(const char* store, const char* enabled) {
    EnvironmentController& configuration = EnvironmentController::instance();
    configuration.addEnvironmentValueForKey(std::string(enabled), LeaderboardController::kEnableKey);
    configuration.addEnvironmentValueForKey(std::string("high_scores"), LeaderboardController::kLeaderboardIdKey);
    configuration.addEnvironmentValueForKey(std::string(store), "marketplaceForLinking");
    // Comes after the store is set, so that a marketplace worked out earlier is not used in place
    // of the new one.
    configuration.forgetMarketplace();
  }

  // Half-second frames, so the wrapper's answer deadline passes in a few dozen of them.
  TestGame game{0.5};
};

TEST_F(SocialWrapperTest, EveryCallAnswersNeutrallyOnceWhenTheServicesThrowOrNeverAnswer) {
  for (const ServiceMood mood : {ServiceMood::throws, ServiceMood::silent}) {
    BrokenGameServices services(mood);
    // Each callback adds a line, so comparing the whole list catches an answer that is missing,
    // doubled, out of order or not neutral.
    std::vector<std::string> answers;
    const auto noted = [&](std::string what) { answers.push_back(std::move(what)); };
    SocialWrapper::LoadAchievementDescriptions(
        [&](const auto& list) { noted("descriptions " + std::to_string(list.size())); });
    SocialWrapper::LoadAchievements([&](const auto& list) { noted("achievements " + std::to_string(list.size())); });
    SocialWrapper::LoadScores("board", [&](const auto& list) { noted("scores " + std::to_string(list.size())); });
    SocialWrapper::LoadUsers({"a"}, [&](const auto& list) { noted("users " + std::to_string(list.size())); });
    SocialWrapper::ReportProgress("a", 50, [&](bool ok) { noted(std::string("progress ") + (ok ? "ok" : "failed")); });
    SocialWrapper::ReportScore(10, "board", [&](bool ok) { noted(std::string("score ") + (ok ? "ok" : "failed")); });
    SocialWrapper::LocalUser::LoadFriends([&](bool ok) { noted(std::string("friends ") + (ok ? "ok" : "failed")); });
    // Besides failing, the sign-in has to pass a message that names the call, which is noted as
    // the word named.
    SocialWrapper::LocalUser::Authenticate([&](bool ok, const std::string& message) {
      noted(std::string("sign-in ") + (ok ? "ok" : "failed") +
            (message.find("localUser.Authenticate") != std::string::npos ? " named" : ""));
    });
    SocialWrapper::ShowAchievementsUI();
    SocialWrapper::ShowLeaderboardUI();
    // 70 frames of half a second are 35 seconds, enough for the wrapper's deadline to pass. A
    // silent service gets this wait and the one below, so an answer repeated after the deadline
    // would show up as an extra line.
    if (mood == ServiceMood::silent) {
      EXPECT_TRUE(answers.empty()) << "a silent service is waited for";
      game.step(70);
    }
    game.step(70);
    const std::vector<std::string> neutral{"descriptions 0", "achievements 0",      "scores 0",
                                           "users 0",        "progress failed",     "score failed",
                                           "friends failed", "sign-in failed named"};
    EXPECT_EQ(answers, neutral) << (mood == ServiceMood::throws ? "throws" : "silent");
    // Checked for the throwing service alone, because a silent one still returns its own values
    // from these queries, such as true for being signed in.
    if (mood == ServiceMood::throws) {
      EXPECT_FALSE(SocialWrapper::LocalUser::authenticated());
      EXPECT_FALSE(SocialWrapper::LocalUser::userName().has_value());
      EXPECT_FALSE(SocialWrapper::LocalUser::id().has_value());
      EXPECT_FALSE(SocialWrapper::LocalUser::image().has_value());
      EXPECT_FALSE(SocialWrapper::LocalUser::isFriend());
      EXPECT_FALSE(SocialWrapper::LocalUser::underage());
      EXPECT_EQ(SocialWrapper::LocalUser::state(), GameServices::UserState::offline);
      EXPECT_TRUE(SocialWrapper::LocalUser::friends().empty());
      EXPECT_TRUE(game.log().contains("[SocialWrapper] LoadScores failed: the game services fell over"));
    }
    // Clears the wrapper before the next mood, so that nothing from this round carries over into
    // its answers.
    SocialWrapper::resetClassState();
  }
}

TEST_F(SocialWrapperTest, OnlyTheLatestScoreReportedWhileSignedOutIsSentAfterTheSignIn) {
  LoopbackBackend backend;
  ASSERT_TRUE(backend.running());
  LocalServiceBackend::setUrl(backend.url());
  configure("google", "true");
  LocalGameServices::shared().scriptSignIns({true});
  LeaderboardController& controller = LeaderboardController::instance();
  controller.bootstrap();
  // The cast gives null for any other platform, so the assertion below stops the test before the
  // pointer is used.
  auto* platform = dynamic_cast<LeaderboardPlatformGooglePlay*>(controller.platformLeaderboard.get());
  ASSERT_NE(platform, nullptr);
  // The first sign-in has to have come back as failed before the scores are set, or they would not
  // be left waiting.
  ASSERT_TRUE(settle([&] { return game.log().contains("[LeaderboardPlatformGooglePlay] Authenticate: False"); }));
  // The second, lower score replaces the first, so what waits is the latest score and not the
  // highest.
  controller.setHighScore(500);
  controller.setHighScore(300);
  EXPECT_EQ(platform->highScoreThatIsWaiting, 300);

  std::vector<FriendScore> loaded;
  GameObject* listener = GameObject::create("Listener");
  // Registered before the retry so that no load is missed. The cast gives null unless the payload
  // holds exactly this vector type, and then the loaded list stays as it was.
  NotificationServer::instance().addObserver(
      listener, LeaderboardPlatformBase::kScoresDidLoad, [&](const std::any& payload) {
        if (const auto* scores = std::any_cast<std::vector<FriendScore>>(&payload)) loaded = *scores;
      });
  // This sign-in succeeds and sends the waiting score, after which the waiting flag has to be
  // down.
  controller.retryLogin();
  ASSERT_TRUE(settle([&] { return game.log().contains("[LeaderboardPlatformGooglePlay] setNewHighScore: SUCCESS"); }));
  EXPECT_TRUE(controller.leaderboardsAreAvailable());
  EXPECT_FALSE(platform->highScoreWaitingToBeSent);
  // The next sign-in's load reads the board after the report has landed.
  platform->loginCallback(true);
  ASSERT_TRUE(settle([&] { return !loaded.empty(); }));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].name, SocialWrapper::LocalUser::id().value());
  EXPECT_EQ(loaded[0].score, 300) << "the board keeps a best score, so 500 was never sent";
  EXPECT_EQ(LocalGameServices::shared().configuration().savedGames, true);
  // Two sign-ins have run by now, the failed one and the retry, yet the client was set up a single
  // time.
  EXPECT_EQ(LocalGameServices::shared().activations(), 1) << "the client is activated once";
}

TEST_F(SocialWrapperTest, TheStoreAndTheSettingsChooseThePlatformAndTheButtonFollowsIt) {
  // Google Play is chosen in one row: store google, leaderboards enabled and the do-not-ask
  // preference at NO. Changing any one of the three gives another platform and no sign-in.
  const struct {
    const char* store;
    const char* enabled;
    const char* doNotAsk;
    bool googlePlay;
    int signIns;
  } cases[] = {
      {"google", "false", "NO", false, 0}, {"google", "true", "YES", false, 0}, {"google", "true", "NO", true, 1},
      {"", "true", "NO", false, 0},         {"amazon", "true", "NO", false, 0},  {"ios", "true", "NO", false, 0},
  };
  for (const auto& c : cases) {
    // The controller and the services are shared between rows, and the expected sign-in counts are
    // per row, so each one starts from a reset.
    resetAll();
    configure(c.store, c.enabled);
    Preferences::device().setString(LeaderboardController::kDoNotAskKey, c.doNotAsk);
    LeaderboardController& controller = LeaderboardController::instance();
    controller.bootstrap();
    const std::string label = std::string(c.store) + " " + c.enabled + " " + c.doNotAsk;
    // A platform object exists even when leaderboards are switched off or the store is unknown, so
    // the controller has something to call in every row.
    ASSERT_NE(controller.platformLeaderboard, nullptr) << label;
    EXPECT_EQ(dynamic_cast<LeaderboardPlatformGooglePlay*>(controller.platformLeaderboard.get()) != nullptr,
              c.googlePlay)
        << label;
    EXPECT_EQ(LocalGameServices::shared().signInAttempts(), c.signIns) << label;

    auto* button = GameObject::create("LeaderboardButton")->addComponent<LeaderboardButton>();
    button->OnButtonClick();
    // Bootstrap makes one attempt on Google Play and the press makes another, so 1 becomes 2. On
    // the other platforms neither signs in, and 0 stays 0.
    EXPECT_EQ(LocalGameServices::shared().signInAttempts(), c.signIns * 2) << label << ": a press signs in again";
  }
}

}  // namespace
}  // namespace carom
