#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AutotestScene.h"
#include "devtools/autoplay/AutoplaySession.h"
#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestTask.h"
#include "devtools/play/AutotestAimHelper.h"
#include "devtools/play/AutotestPlayGame.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/pause/PausePanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "ui/panels/CloseButton.h"

namespace carom {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelsPlayed = 15;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kLevelsPlayed = 15;
#else
constexpr int kLevelsPlayed = 100;
#endif
#else
constexpr int kLevelsPlayed = 100;
#endif

// A level plays for at most this much game time, a soak run for this much per level.
constexpr int kLevelSeconds = 1500;
constexpr int kMeasuredLevels = 30;

// The screen the bot is on, with the buttons it could press there.
std::string botScreen(AutotestController& bot) {
  std::string text = bot.currentPanelName() + " (mode " + std::to_string(static_cast<int>(bot.mode)) + ", aim " +
                     (DragInput::isActiveAndWaitingForDragInput() ? "waiting" : "not waiting") + ", balls " +
                     (PlaytimeOverseer::instance()->isWaitingOnBalls() ? "out" : "home") + ", play " +
                     (PlaytimeOverseer::instance()->IsGameplayPaused() ? "paused" : "running") + ") with [";
  if (AutotestTask* task = bot.highestPriorityTask()) {
    for (const Button* button : bot.currentlyAvailableButtons(task->gameObject())) text += button->gameObject()->name() + " ";
  }
  return text + "]";
}

// The whole game booted headless with the test bot in it, started the way the command line's
// --autoplay starts it.
class BotSession : public PlayableGame {
 public:
  BotSession(std::vector<std::string> flags, int autoplayLevels, std::uint64_t seed, bool fullScreen = false) {
    // The random drag is measured in screen pixels: the comparison runs on the game's own screen size.
    if (fullScreen) RenderSystem::current()->resize(1080, 1920);
    BuildTimeConfig::setRunTimeArgs(std::move(flags));
    PlatformRandom::seed(seed);
    KuldraRandom::seedUnseeded(seed);
    AutotestScene::requestAutoplay(autoplayLevels);
  }
  ~BotSession() override {
    AutotestScene::requestAutoplay(0);
    BuildTimeConfig::setRunTimeArgs(std::nullopt);
  }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
};

TEST(TestBotPlayTest, TheBotPlaysLevelsFromAFreshSaveThroughTheScreensWithASoundSaveAfterEach) {
  std::vector<std::string> lines;
  BotSession session({"-soak", "YES", "-betterAim", "YES"}, kLevelsPlayed, 1);
  ASSERT_TRUE(session.test.boot());
  ASSERT_TRUE(session.test.stepUntil([] { return findObjectOfType<AutoplaySession>() != nullptr; }, 100));
  auto* run = findObjectOfType<AutoplaySession>();
  ASSERT_NE(run, nullptr) << "the interface scene builds the requested soak run";
  run->report = [&lines](const std::string& line) { lines.push_back(line); };
  // The game stays up for the checks after the run; the process's other tests follow.
  run->whenDone = [] {};

  // One look at the bot aiming, finger and all, for a person to check.
  bool kept = false;
  bool metTheOnboarding = false;
  int highestCompleted = 0;
  const bool finished = session.test.stepUntil(
      [&] {
        metTheOnboarding = metTheOnboarding || MenuController::panelIsShowing(OnboardingV3Panel::kPanelName);
        if (LevelController* levels = findObjectOfType<LevelController>()) {
          highestCompleted = levels->highestLevelCompleted();
        }
        if (!kept) {
          const AutotestAimHelper* helper = findObjectOfType<AutotestAimHelper>();
          if (helper != nullptr && helper->isAiming && helper->dragInfoList.size() > 20) {
            RenderSystem::current()->requestFrame();
            session.test.step();
            const std::filesystem::path folder = std::filesystem::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "bot";
            std::filesystem::create_directories(folder);
            RenderSystem::current()->saveCapture(folder / "bot-aiming.png");
            kept = true;
          }
        }
        return AutoplaySession::result().finished;
      },
      kLevelsPlayed * kLevelSeconds * session.kFramesPerSecond);
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());

  ASSERT_TRUE(finished) << "the run never ended";
  const AutoplayResult& result = AutoplaySession::result();
  EXPECT_EQ(result.hangs, 0);
  EXPECT_EQ(result.badSaves, 0);
  EXPECT_EQ(result.levelsPlayed, kLevelsPlayed);
  EXPECT_TRUE(kept) << "the bot never swept its aim";
  // The fresh save starts in the first-level lessons, which the bot plays through like a player.
  EXPECT_TRUE(metTheOnboarding);
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete));
  // Past the first levels the map, the detail screen, the level and the result screens all worked.
  EXPECT_GE(highestCompleted, kLevelsPlayed / 5);
}

TEST(TestBotPlayTest, EveryInLevelButtonTheBotDrawsIsOnTheGameView) {
  BotSession session({"-soak", "YES", "-betterAim", "YES"}, 1, 4);
  ASSERT_TRUE(session.bootToTheEnd());
  AutotestPlayGame* task = nullptr;
  ASSERT_TRUE(session.stepSeconds(
      [&task] {
        for (AutotestPlayGame* play : findObjectsOfType<AutotestPlayGame>()) {
          if (play->gameObject()->name() == "GameViewDelegate") task = play;
        }
        return task != nullptr && DragInput::isActiveAndWaitingForDragInput();
      },
      120))
      << "the bot never reached a level's aim";
  AutotestController* bot = AutotestController::instance();
  ASSERT_NE(bot, nullptr);
  ASSERT_FALSE(task->lootTableEntries.empty());
  for (const LootEntry& entry : task->lootTableEntries) {
    EXPECT_NE(bot->getButton(entry.lootKey, false), nullptr) << entry.lootKey;
  }
}

// The pause button is among the bot's in-level buttons: pressed while the balls fly, in a level
// started straight over the failure screen of the level before, the bot resumes and plays the
// level to its end.
TEST(TestBotPlayTest, APausePressedMidTurnIsResumedAndTheLevelEnds) {
  BotSession session({"-soak", "YES", "-betterAim", "YES"}, 0, 1);
  ASSERT_TRUE(session.bootToTheEnd());
  AutotestController* bot = AutotestController::instance();
  ASSERT_NE(bot, nullptr);
  bot->tryStart();
  bot->changeMode(AutotestMode::none);
  MapPanel::forceStartLevel(2, "", "main");
  ASSERT_TRUE(session.stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer::instance()->levelWasNotContinued();
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(GameOverPanel::kPanelName); }, 30));

  testing::NotificationCounter ends;
  ends.watch("LevelDidEnd");
  MapPanel::forceStartLevel(2, "", "main");
  bot->changeMode(AutotestMode::autoplay);
  ASSERT_TRUE(session.stepSeconds([] { return PlaytimeOverseer::instance()->isWaitingOnBalls(); }, 60));
  const CloseButton* close = CloseButton::instance();
  ASSERT_NE(close, nullptr);
  bot->pressFingerDownOnButton(close->pauseButton.get()->getComponent<Button>());
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(PausePanel::kPanelName); }, 5));
  EXPECT_TRUE(session.stepSeconds([] { return !MenuController::panelIsShowing(PausePanel::kPanelName); }, 10))
      << "the bot left the pause screen up";
  EXPECT_TRUE(session.stepSeconds([&ends] { return ends.count("LevelDidEnd") > 0; }, 600))
      << "the level never ended; the bot is on " << botScreen(*bot);
}

// Plays each of the first shipped levels once with the bot's own aim and once with random drags,
// over five seeds. Slow (a few minutes): run it by name with --gtest_also_run_disabled_tests.
TEST(TestBotPlayTest, DISABLED_TheSweepWinsAtLeastTwiceAsManyLevelsAsRandomDrags) {
  int wins[2] = {0, 0};
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    for (const bool assisted : {true, false}) {
      BotSession session({"-soak", "YES", "-betterAim", assisted ? "YES" : "NO", "-autotestNeverDie", "YES"}, 0, seed, true);
      ASSERT_TRUE(session.bootToTheEnd());
      AutotestController* bot = findObjectOfType<AutotestController>();
      ASSERT_NE(bot, nullptr);
      bot->tryStart();
      bool ended = false;
      GameObject* watcher = GameObject::create("watcher");
      NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                                 NotificationServer::SimpleAction([&ended] { ended = true; }));
      int won = 0;
      for (int level = 1; level <= kMeasuredLevels; ++level) {
        bot->changeMode(AutotestMode::none);
        bot->forceEmptyWorkQueue();
        session.test.step(session.kFramesPerSecond);
        ended = false;
        MapPanel::forceStartLevel(level, "", "main");
        bot->changeMode(AutotestMode::autoplay);
        if (!assisted) {
          // Without the aiming component the bot throws with its random two-leg drag. The game view
          // gets its task (and the scene its aiming component) on the bot's first frame.
          session.test.step();
          if (AutotestAimHelper* helper = findObjectOfType<AutotestAimHelper>(true)) destroyImmediate(helper->gameObject());
          if (auto* play = findObjectOfType<AutotestPlayGame>(true)) play->aimHelper = Ref<AutotestAimHelper>();
        }
        if (!session.stepSeconds([&ended] { return ended; }, kLevelSeconds)) {
          // Counted as not won; the level is ended so the next one can start.
          ADD_FAILURE() << "level " << level << " never ended; the bot is on " << botScreen(*bot);
          bot->changeMode(AutotestMode::none);
          PlaytimeOverseer::instance()->forceLevelEnd();
          session.stepSeconds([&ended] { return ended; }, 5);
          continue;
        }
        if (PlaytimeOverseer::instance()->endings().lastLevelWon()) ++won;
      }
      NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
      std::fprintf(stderr, "[bot aim] seed %d, %s: %d of %d levels won\n", static_cast<int>(seed),
                   assisted ? "sweep" : "random drag", won, kMeasuredLevels);
      wins[assisted ? 0 : 1] += won;
    }
  }
  std::fprintf(stderr, "[bot aim] sweep %d, random drag %d\n", wins[0], wins[1]);
  EXPECT_GE(wins[0], 2 * wins[1]);
}

}  // namespace
}  // namespace carom
