/*
 * Takes the two questions a player may meet after a level, the rating and the reminders, through
 * real panels and taps in a booted game. PromptsSession wraps the playable game as an ordinary
 * object, so one test can build several sessions in turn. Each test brings the prompt up from the
 * map, taps an answer, and checks that the map returns and what the controller has recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/catalogue/LevelController.h"
#include "levels/progress/StarsCompletedState.h"
#include "platform/launch/UrlOpener.h"
#include "platform/render/RenderSystem.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/prompts/PostLevelPrompts.h"
#include "services/prompts/RateMeController.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"

namespace carom {
namespace {

// The fixture is used here as a local object, which needs a body for the pure virtual TestBody
// even though nothing runs it. The using lines make the members named there public for the
// free-standing tests.
class PromptsSession : public PlayableGame {
 public:
  PromptsSession() { RenderSystem::current()->resize(1080, 1920); }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
  using PlayableGame::topPanel;

  // Asks for the panel on top, so a map that is merely open beneath a question does not count as
  // showing.
  bool showing(const char* panel) {
    return stepSeconds([panel] { return topPanel() == panel; }, 5);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    EXPECT_TRUE(saveScreen("prompts", name)) << name;
  }
  bool tap(const char* panel, const char* element) {
    // A second of frames lets the panel settle, so the tap meets the element at rest.
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
};

// Each answer the question offers, from a first prompt after a three-star win at level 5.
TEST(PromptsScreen, AThreeStarWinAtLevelFiveAsksForARatingAndEachAnswerLeadsBackToTheMap) {
  const struct {
    const char* button;
    bool answeredForTheVersion;
    bool rewardPending;
  } answers[] = {{"noButton", true, false}, {"LaterButton", false, false}, {"RateButton", true, true}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.button);
    // The store's page never opens from a test, whatever its environment.
    UrlOpener::setLauncher([](const std::vector<std::string>&) { return true; });
    // Built inside the loop, so each answer starts from its own boot and not from the answer
    // before it.
    PromptsSession game;
    ASSERT_TRUE(game.bootToTheEnd());
    ASSERT_TRUE(game.showing(MapPanel::kPanelName));
    PostLevelPrompts& prompts = PostLevelPrompts::current();
    EXPECT_FALSE(prompts.canShowRatePanelAfterLevelWin(5)) << "no third star yet";
    StarsCompletedState stars("lvstz");
    stars.load();
    for (int star = 1; star <= 3; ++star) stars.setStarForLevel(5, star, true);
    stars.saveState();
    // The stars were saved through a separate StarsCompletedState, so the controller's own
    // progress must load them before the prompt's condition can see them.
    LevelController::instance()->progress().load();
    EXPECT_FALSE(prompts.canShowRatePanelAfterLevelWin(4)) << "below the first prompt level";
    ASSERT_TRUE(prompts.canShowRatePanelAfterLevelWin(5));
    prompts.showRateMe();
    ASSERT_TRUE(game.showing(RateMeController::kPanelName));
    // The panel looks the same before any answer, so one picture from the first round is enough.
    if (answer.button == std::string("noButton")) game.screenshot("rate_me");
    ASSERT_TRUE(game.tap(RateMeController::kPanelName, answer.button));
    EXPECT_TRUE(game.showing(MapPanel::kPanelName));
    const RateMeController& rateMe = *RateMeController::instance();
    EXPECT_EQ(rateMe.lastPromptedLevel, 5);
    EXPECT_EQ(rateMe.userHasRatedCurrentVersion(), answer.answeredForTheVersion);
    EXPECT_EQ(rateMe.userNeedsRateReward, answer.rewardPending);
    EXPECT_FALSE(prompts.canShowRatePanelAfterLevelWin(30)) << "answered, or asked too recently";
    UrlOpener::setLauncher({});
  }
}

TEST(PromptsScreen, TheRemindersQuestionHoldsItsCompletionUntilAnAnswer) {
  PromptsSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.showing(MapPanel::kPanelName));
  int completions = 0;
  PostLevelPrompts::current().tryShowPermissionPanel([&completions] { ++completions; });
  ASSERT_TRUE(game.showing(LocalNotificationController::kPanelName));
  game.screenshot("notification_permission");
  // The question is on screen and unanswered, so its completion has to be still pending.
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(game.tap("UI Root", "CloseButton")) << "the close button answers later";
  EXPECT_TRUE(game.showing(MapPanel::kPanelName));
  EXPECT_TRUE(game.stepSeconds([&completions] { return completions == 1; }, 2)) << "once it has left";
  // The wait above stops at the first completion; this further second would show a second one.
  game.test.step(PromptsSession::kFramesPerSecond);
  EXPECT_EQ(completions, 1);
  // Closing is neither a yes nor a no, so both flags stay unset.
  EXPECT_FALSE(LocalNotificationController::instance()->userDeclinedPermission);
  EXPECT_FALSE(LocalNotificationController::instance()->userAgreedToNotifications);
}

}  // namespace
}  // namespace carom
