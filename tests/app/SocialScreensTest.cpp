/*
 * Boots the whole game and drives its social screens by taps, checking sign-in, score reporting,
 * the leaderboard, the error notice and the generated nicknames. The session object clears the
 * shared social state and sets the backend keys before the boot, then undoes both when it goes,
 * because those singletons outlive a single test. Each scenario follows one rhythm: ask for a
 * panel, settle until it shows, tap an element, settle until the effect is visible. Waits are
 * bounded in seconds, so a screen that never arrives fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalSocialNetwork.h"
#include "screens/social/CloudConnectPanel.h"
#include "screens/social/GameServicesLeaderboardPanel.h"
#include "services/social/FacebookErrorPanel.h"
#include "services/social/LeaderboardController.h"
#include "services/social/LeaderboardNameGenerator.h"
#include "services/social/SocialWrapper.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/backend/LoopbackBackend.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The whole game at the phone's size over a real backend, with the social stand-ins forgotten.
class SocialSession : public PlayableGame {
 public:
  // The base game is constructed before this body and booted only later by bootToTheEnd, so the
  // screen size, the resets and the backend keys are all in place when the boot reads them.
  explicit SocialSession(const std::string& backendUrl) {
    RenderSystem::current()->resize(kWidth, kHeight);
    LocalSocialNetwork::shared().reset();
    LocalGameServices::shared().reset();
    SocialWrapper::resetClassState();
    LeaderboardController::instance().reset();
    EnvironmentController& configuration = EnvironmentController::instance();
    configuration.addEnvironmentValueForKey(backendUrl, "GameSparksUrl");
    configuration.addEnvironmentValueForKey(std::string("local"), "GameSparksApiKey");
  }
  // Runs before the base game is torn down. Passing nullopt takes back both values the constructor
  // set, so a later test in the same process does not inherit this backend.
  ~SocialSession() override {
    for (const char* key : {"GameSparksUrl", "GameSparksApiKey"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
    LocalSocialNetwork::shared().reset();
    LocalGameServices::shared().reset();
    SocialWrapper::resetClassState();
    LeaderboardController::instance().reset();
  }
  // GoogleTest leaves TestBody pure virtual; the empty override lets a test create the session as
  // a local object and pass it its own backend address.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // Finishes the HTTP work before each look at the condition, so a reply that changes the state is
  // seen by that same check. The result is false when the seconds run out first.
  bool settle(const std::function<bool()>& condition, int seconds) {
    return stepSeconds(
        [&] {
          HttpClient::shared().finishAll();
          return condition();
        },
        seconds);
  }
  // The frames stepped first, one second's worth, give a panel that has just appeared time to
  // settle before it is tapped.
  bool tap(const char* panel, const char* element) {
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    EXPECT_TRUE(saveScreen("social", name)) << name;
  }
};

TEST(SocialScreensTest, TheLoginChooserAndTheLeaderboardButtonLeadToRealSignIns) {
  // Declared before the session so that it is destroyed after it: the backend still answers while
  // the game shuts down.
  LoopbackBackend backend;
  ASSERT_TRUE(backend.running());
  SocialSession session(backend.url());
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_NE(LeaderboardController::instance().platformLeaderboard, nullptr) << "the director boots it";
  ASSERT_TRUE(session.settle([] { return SocialWrapper::LocalUser::authenticated(); }, 10))
      << "the store's stand-in signs in at boot, against the backend";

  CloudConnectPanel::ShowCloudConnectPanel();
  ASSERT_TRUE(session.settle([] { return MenuController::panelIsShowing(CloudConnectPanel::kPanelName); }, 5));
  session.screenshot("cloud-connect");
  ASSERT_TRUE(session.tap(CloudConnectPanel::kPanelName, "FacebookButton"));
  EXPECT_TRUE(session.settle([] { return LocalSocialNetwork::shared().isLoggedIn(); }, 10))
      << "the chooser's social login logs in to the social network";
  EXPECT_TRUE(MenuController::panelIsShowing(CloudConnectPanel::kPanelName)) << "the chooser stays open";
  MenuController::hideUI(CloudConnectPanel::kPanelName);

  // The score goes in before the leaderboard is opened. Its callback is ignored, since the row
  // showing 4321 further down is the proof that it arrived.
  SocialWrapper::ReportScore(4321, "carom_high_scores", [](bool) {});
  ASSERT_TRUE(session.settle([] { return !MenuController::panelIsShowing(CloudConnectPanel::kPanelName); }, 5));
  MenuController::showUI("AchievementPanel");
  ASSERT_TRUE(session.settle([] { return MenuController::panelIsShowing("AchievementPanel"); }, 5));
  session.screenshot("achievements-with-leaderboard");
  ASSERT_TRUE(session.tap("AchievementPanel", "LeaderboardButton"));
  ASSERT_TRUE(
      session.settle([] { return MenuController::panelIsShowing(GameServicesLeaderboardPanel::kPanelName); }, 5));
  // Looks the row up afresh on each call, as it may not exist until the scores are in. A missing
  // row or label counts as not yet shown, and a substring match allows other text beside the
  // score.
  const auto rowShows = [](const std::string& text) {
    const RectTransform* row = ScreenTaps::element(GameServicesLeaderboardPanel::kPanelName, "Row0");
    const Text* label = row ? row->gameObject()->getComponent<Text>() : nullptr;
    return label != nullptr && label->text.find(text) != std::string::npos;
  };
  EXPECT_TRUE(session.settle([&] { return rowShows("4321"); }, 10));
  session.screenshot("game-services-leaderboard");
}

TEST(SocialScreensTest, TheErrorNoticeRunsItsCompletionOnceAndNicknamesComeFromTheShippedLists) {
  SocialSession session("");
  ASSERT_TRUE(session.bootToTheEnd());
  int completions = 0;
  FacebookErrorPanel::showErrorPanel([&] { ++completions; });
  ASSERT_TRUE(session.settle([] { return MenuController::panelIsShowing(FacebookErrorPanel::kPanelName); }, 5));
  session.screenshot("facebook-error");
  ASSERT_TRUE(session.tap(FacebookErrorPanel::kPanelName, "OK"));
  // The result of this second tap is ignored, because the panel may already be closing. What
  // matters is that the completion count below stays at 1.
  session.tap(FacebookErrorPanel::kPanelName, "OK");
  EXPECT_TRUE(session.settle([] { return !MenuController::panelIsShowing(FacebookErrorPanel::kPanelName); }, 5));
  EXPECT_EQ(completions, 1);

  LeaderboardNameGenerator::reloadWordLists();
  // The middle number is the title index. It stays 9 in the parsed details even though the name is
  // picked by wrapping it into the list, so the stored index and the word's position can differ.
  const std::optional<LeaderboardNameDetails> details = LeaderboardNameGenerator::ParseShortString("1,9,1");
  ASSERT_TRUE(details.has_value());
  EXPECT_EQ(details->LocalisedName, "Swift Falcon") << "indexes past the lists wrap round";
  EXPECT_EQ(details->TitleIndex, 9);
  const LeaderboardNameDetails drawn = LeaderboardNameGenerator::GenerateName();
  EXPECT_FALSE(drawn.LocalisedName.empty());
  // Whatever name was drawn, writing it as a short string and parsing it back must give the same
  // name.
  EXPECT_EQ(LeaderboardNameGenerator::ParseShortString(drawn.ToShortString())->LocalisedName, drawn.LocalisedName);
}

}  // namespace
}  // namespace carom
