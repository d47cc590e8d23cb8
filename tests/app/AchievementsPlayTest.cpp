/*
 * Plays the real game through its achievements and checks the progress panel that shows them. The
 * session class adds a bank-shot player and screen captures to the shared playable game, and two
 * lookups find an achievement's handler or its visible row. The first test wins a level, collects
 * a reward and boots a second session from a copy of the first one's data. The other two open the
 * panel's tabs at full size and check which parts are visible. Stepping the game between an action
 * and its checks matters, because panels and rewards need frames to settle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/progress/ProgressPanelSelfie.h"
#include "tests/app/PlayableGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Upper bounds that turn a level which never ends, or a turn which never comes back, into a failed
// test and not an endless loop.
constexpr int kMaxTurns = 40;
constexpr int kMaxTurnSeconds = 120;

// A playable game that a test creates as a local object, which lets one test run two sessions in
// turn. The empty TestBody makes the class concrete, and the using lines open the inherited
// helpers to the tests.
class AchievementSession : public PlayableGame {
 public:
  explicit AchievementSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {}
  void TestBody() override {}
  using PlayableGame::bootIntoLevel;
  using PlayableGame::bootToTheEnd;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // Plays the running level with bank shots until it ends; true when it was won.
  bool playToTheEnd() {
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    BallLauncher* launcher = director ? director->characterBallLauncher() : nullptr;
    // Without a running level there is no launcher to aim from, so the level counts as not won.
    if (launcher == nullptr) return false;
    bool ended = false;
    GameObject* watcher = GameObject::create("LevelEndWatcher");
    // The action writes to a local flag by reference, so it must not fire after this method
    // returns. Every way out of the loop below leads to the line that destroys the watcher.
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    for (int turn = 0; turn < kMaxTurns && !ended; ++turn) {
      // The level can end while the balls are still in play, so the wait stops on either event.
      // Waiting for input alone would run into the time limit after a win.
      if (!stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds)) break;
      // The wait also succeeds when the level has ended, and no shot may be fired then.
      if (ended) break;
      bankShot(launcher->transform()->position(), turn);
      // Confirms that the shot really left. Otherwise the next turn could find the game still
      // waiting for input and use up turns without playing.
      if (!stepSeconds([&] { return launcher->waitingForBalls(); }, 2)) break;
    }
    destroyImmediate(watcher);
    // A level that ran out of turns or time is not a win, whatever the last recorded result says.
    return ended && director->endings().lastLevelWon();
  }

  void capture(const std::string& name) { EXPECT_TRUE(saveScreen("progress", name)) << name; }
};

// Gives null both when no controller exists and when the id is unknown, so tests that go on to use
// the handler first assert that it is there.
AchievementHandler* achievement(const char* id) {
  AchievementController* controller = AchievementController::instance();
  return controller ? controller->handlerWithID(id) : nullptr;
}

// Searches the rows that exist at this moment and gives null when none shows the id. The tests
// poll it to learn when the panel has built its list.
AchievementFrame* rowShowing(const char* id) {
  for (AchievementFrame* row : findObjectsOfType<AchievementFrame>()) {
    if (row->isAchievement(id)) return row;
  }
  return nullptr;
}

// Playing a level completes the first block-breaking achievement; a three-star result completes the
// first three-star one. Collecting one from the progress panel grants its coins once through the
// chest reveal, the row moves on to the next level of the chain, and all of it survives a restart.
TEST(AchievementsPlayTest, PlayedLevelsCompleteTheShippedAchievementsAndACollectGrantsItsRewardOnceAcrossARestart) {
  // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the path
  // is taken from that string only afterwards.
  std::string pattern = (fs::temp_directory_path() / "carom-achievements-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  int coinsAfterCollect = 0;
  {
    // The inner block destroys the first session before the second one is created, so what the
    // second knows has to come from the copied folder.
    AchievementSession game;
    ASSERT_TRUE(game.bootIntoLevel(1));
    AchievementHandler* blocks = achievement("ach_blocks_1");
    AchievementHandler* stars = achievement("ach_stars_1");
    ASSERT_NE(blocks, nullptr) << "the shipped achievements are defined";
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(blocks->isActive());
    // The second achievement of the chain must still be waiting, or its later appearance in the
    // row would prove nothing.
    EXPECT_FALSE(achievement("ach_blocks_2")->isStarted);
    ASSERT_TRUE(game.playToTheEnd()) << "level 1 was not won";
    EXPECT_TRUE(blocks->needsToBeCollected()) << "count " << blocks->count() << " of " << blocks->goalCount();

    // A replay of level 1 that earns its third star goes through the catalogue like any win.
    LevelController* catalogue = LevelController::instance();
    const LevelController::LevelRef level = catalogue->levelWithNumber(1, std::nullopt, "main");
    ASSERT_NE(level, nullptr);
    // Passing exactly the third star's threshold tests the boundary: a score equal to it must
    // already count as three stars.
    catalogue->levelWasCompleted(level, level->scoreNeededForStar(3));
    EXPECT_TRUE(stars->needsToBeCollected());

    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    // Read after both wins and before the collect, so coins earned by playing do not blur the
    // check for the reward of 100.
    const int coinsBefore = director->coinCount();
    MenuController::showUI(ProgressPanel::kPanelName, std::string(ProgressPanel::kAchievements));
    ASSERT_TRUE(game.stepSeconds([] { return rowShowing("ach_blocks_1") != nullptr; }, 5));
    game.test.step(20);
    // Looked up again after the extra frames, so the test does not rely on a row found while the
    // panel was still opening.
    AchievementFrame* row = rowShowing("ach_blocks_1");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isReadyToCollect());
    row->collectButtonWasPressed();
    EXPECT_TRUE(row->isAchievement("ach_blocks_2")) << "the row shows the next level of the chain";
    ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 3));
    game.test.step(40);
    EXPECT_EQ(director->coinCount(), coinsBefore + 100);
    // Two attempts at a second payout: this press reaches the row that now shows the next
    // achievement, and the call after it processes the collected one directly. Neither may change
    // the coin count.
    row->collectButtonWasPressed();
    AchievementController::processCompletedAchievement(blocks);
    game.test.step(40);
    EXPECT_EQ(director->coinCount(), coinsBefore + 100) << "a collected achievement grants nothing more";
    coinsAfterCollect = director->coinCount();
    EXPECT_EQ(LocalizationController::unfoundKeys(), std::vector<std::string>{});
    // Quitting comes before the copy, so anything the game writes at that point is included. The
    // copy is made inside the block because the folder is obtained from the living session.
    ApplicationPauseController::instance()->ApplicationWantsToQuit();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }
  AchievementSession again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  // Three different states must come back from disk: collected, active, and complete but still
  // uncollected. The coin total shows that the reward was neither lost nor granted again on
  // loading.
  EXPECT_TRUE(achievement("ach_blocks_1")->isCompleteAndCollected());
  EXPECT_TRUE(achievement("ach_blocks_2")->isActive());
  EXPECT_TRUE(achievement("ach_stars_1")->needsToBeCollected());
  EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), coinsAfterCollect);
  fs::remove_all(kept);
}

// The progress panel opened from the bottom bar's progress button, each tab at full size.
TEST(AchievementsPlayTest, TheProgressPanelsTabsAtFullSize) {
  AchievementSession game;
  RenderSystem::current()->resize(1080, 1920);
  ASSERT_TRUE(game.bootToTheEnd());
  // Progress is added before the panel opens, so its rows and badge have something to show when
  // first drawn.
  achievement("ach_rows_1")->incrementCounter(12);
  achievement("ach_bombs_1")->incrementCounter(10);
  MenuController::showUI(ProgressPanel::kPanelName, std::string(ProgressPanel::kAchievements));
  ASSERT_TRUE(game.stepSeconds([] { return rowShowing("ach_bombs_1") != nullptr; }, 5));
  game.test.step(30);
  ProgressPanel* panel = findObjectOfType<ProgressPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentShowingPanel(), panel->achievementPanelMover.get());
  EXPECT_TRUE(panel->achievementBadge->activeSelf()) << "a completed achievement waits";
  EXPECT_FALSE(panel->leaderboardsButton->activeSelf()) << "no leaderboard is switched on";
  game.capture("progress-achievements");
  panel->showCollectablesWasPressed();
  // Gives the change of tabs time to finish; the checks after it expect the new page fully opaque
  // and the old one switched off.
  game.test.step(30);
  EXPECT_EQ(panel->currentShowingPanel(), panel->collectablesPanelMover.get());
  EXPECT_TRUE(panel->collectablesPanelMover->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->achievementPanelMover->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->collectablesPanelMover->gameObject()->getComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_GT(panel->collectablesScrollRect->content->sizeDelta.y, 0.0f);
  // The first tile is itself a child of this parent, so a count above one means that at least one
  // more object stands beside it.
  EXPECT_TRUE(panel->firstSelfie->transform()->parent()->childCount() > 1) << "one world tile, locked";
  EXPECT_TRUE(panel->noStickersLabel->activeSelf());
  game.capture("progress-collectables");
  // Checked before the language changes, so it covers only the text looked up so far.
  EXPECT_EQ(LocalizationController::unfoundKeys(), std::vector<std::string>{});

  // The rows are drawn afresh in the player's language when the page opens again.
  LocalizationController::instance()->setLanguage(Language::Arabic, true);
  panel->showAchievementsWasPressed();
  game.test.step(30);
  // Both sides are read after the switch, so a row that kept its earlier text would differ from
  // the Arabic string. A missing translation becomes an empty string, which a row with a visible
  // title does not match.
  EXPECT_EQ(rowShowing("ach_bombs_1")->title->text, LocalizationController::stringForKey("ach_bombs_1").value_or(""));
  game.capture("progress-achievements-ar");
  // Puts the language back so that the Arabic setting is not left behind for a test that follows.
  LocalizationController::instance()->setLanguage(Language::English, true);
}

// With the backend and the highest-level leaderboard switched on, the leaderboards tab shows; signed
// out, it offers the log-in.
TEST(AchievementsPlayTest, TheLeaderboardsTabAtFullSizeForAPlayerNotLoggedIn) {
  EnvironmentController& configuration = EnvironmentController::instance();
  AchievementSession game;
  RenderSystem::current()->resize(1080, 1920);
  ASSERT_TRUE(game.bootToTheEnd());
  configuration.addEnvironmentValueForKey("test-key", "GameSparksApiKey");
  configuration.addEnvironmentValueForKey("true", "enable highest level leaderboard");
  // Confirms that the two settings are enough to allow the tab, so a later failure points to the
  // panel and not to the configuration.
  ASSERT_TRUE(ProgressPanel::leaderboardsCanShow());
  MenuController::showUI(ProgressPanel::kPanelName, std::string(ProgressPanel::kLeaderboards));
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(ProgressPanel::kPanelName); }, 3));
  game.test.step(30);
  ProgressPanel* panel = findObjectOfType<ProgressPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentShowingPanel(), panel->leaderboardsPanelMover.get());
  EXPECT_TRUE(panel->leaderboardsButton->activeSelf());
  EXPECT_TRUE(panel->leaderboardsLoggedOutParent->activeSelf());
  EXPECT_FALSE(panel->mapLeaderboardParent->activeSelf()) << "the highest levels need a login";
  game.capture("progress-leaderboards");
  // Both keys are given no value again, so the switches are not carried over into another test
  // through the shared configuration.
  configuration.addEnvironmentValueForKey(std::nullopt, "GameSparksApiKey");
  configuration.addEnvironmentValueForKey(std::nullopt, "enable highest level leaderboard");
}

}  // namespace
}  // namespace carom
