#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/ThreeStageCollectButton.h"
#include "meta/events/ThreeStageEventBuyInPanel.h"
#include "meta/events/ThreeStageEventProgress.h"
#include "meta/events/ThreeStageEventStart.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "meta/events/ThreeStageEventSuccess.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Button.h"
#include "platform/core/Objects.h"
#include "playfield/aim/DragInput.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kStageTurns = 80;
constexpr const char* kRunId = "disco06";

// The whole game on the shipped configuration during one of its three-stage runs, for a player past
// the events' unlock.
class ThreeStageSession : public PlayableGame {
 public:
  explicit ThreeStageSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    clock.utc = GameCalendar::parseDate("2027-03-18 12:00:00 pm");
  }
  void TestBody() override {}
  using PlayableGame::stepSeconds;

  bool bootDuringTheRun() {
    if (!bootToTheEnd()) return false;
    LevelController* catalogue = LevelController::instance();
    for (int level = 1; level <= 8; ++level)
      catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(level)), 100);
    events = EventsController::ifPresent();
    if (events == nullptr) return false;
    watcher = GameObject::create("watcher");
    NotificationServer::instance().addObserver(watcher, ChestOpenPanel::kOpenedNotification,
                                               NotificationServer::SimpleAction([this] { ++reveals; }));
    NotificationServer::instance().addObserver(watcher, "ThreeStageEventComplete",
                                               NotificationServer::SimpleAction([this] { ++completions; }));
    return events->timedEventMetaWithId(kRunId) != nullptr;
  }

  std::shared_ptr<TimedEventMeta> run() const { return events->timedEventMetaWithId(kRunId); }
  int coins() const { return PlaytimeOverseer::instance()->coinCount(); }
  bool showing(const char* panel) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, 10);
  }

  // The run's row on the events list, pressed as a player presses it; false when it is not listed.
  bool pressTheRunsRow() {
    MenuController::showUI(EventsListPanel::kPanelName);
    stepSeconds([] { return false; }, 2);
    const std::string name = std::string(EventsListItem::kButtonPrefix) + kRunId;
    for (Button* button : findObjectsOfType<Button>()) {
      if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy()) {
        button->onClick().emit();
        return true;
      }
    }
    return false;
  }

  // Plays the stage the start screen offers with the soak's shots; true when it was won.
  bool playTheOfferedStage() {
    if (!showing(EventsController::kStartPanel)) return false;
    bool ended = false;
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    ThreeStageEventStart* start = findObjectOfType<ThreeStageEventStart>();
    EXPECT_EQ(start->startWithBoostParent->getComponentsInChildren<StartWithBoostButton>(true).size(),
              LevelStartBoosts::current().boostTypes().size())
        << "the start screen offers every boost";
    start->playDidPress();
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    for (int turn = 0; turn < kStageTurns && !ended; ++turn) {
      if (!stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120) || ended) break;
      soakShot(*director, *director->characterBallLauncher(), turn);
      stepSeconds([&] { return director->characterBallLauncher()->waitingForBalls(); }, 2);
      stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120);
    }
    NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
    if (director->currentLevel()) playedMaps += director->currentLevel()->mapId + " ";
    return ended && director->endings().lastLevelWon();
  }

  // After a won stage 1 or 2: the progress screen fills the bar, offers the stage chest, and once
  // it is opened and collected lets the player go on to the next start screen.
  bool collectTheStageChest() {
    if (!showing(EventsController::kProgressPanel)) return false;
    ThreeStageEventProgress* progress = findObjectOfType<ThreeStageEventProgress>();
    ThreeStageCollectButton* popup = nullptr;
    stepSeconds(
        [&] {
          for (ThreeStageCollectButton* shown : findObjectsOfType<ThreeStageCollectButton>())
            if (shown->gameObject()->activeInHierarchy()) popup = shown;
          return popup != nullptr;
        },
        10);
    if (popup == nullptr) return false;
    popup->buttonDidPress();
    stepSeconds([] { return false; }, 1);
    popup->continueDidPress();
    if (!stepSeconds([progress] { return progress->canHitContinue; }, 10)) return false;
    progress->continueDidPress();
    return true;
  }

  // The game's folder goes with the game, so what it saved on quitting is kept in another one.
  void quit(const fs::path& keepIn) {
    ApplicationPauseController::instance()->ApplicationWantsToQuit();
    fs::remove_all(keepIn);
    fs::copy(test.dataFolder(), keepIn, fs::copy_options::recursive);
  }

  FakeTrustedTime clock;
  EventsController* events = nullptr;
  GameObject* watcher = nullptr;
  int reveals = 0;
  int completions = 0;
  std::string playedMaps;
};

fs::path keptFolder() {
  std::string pattern = (fs::temp_directory_path() / "carom-threestage-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Buys into the run, wins its three stages by play, quits with the success screen up, and on the
// next start claims the prize; a quit with the prize's reveal still open, or any later start,
// never pays it again.
TEST(ThreeStageRunPlayTest, ThreeWonStagesPayThePrizeOnceAcrossQuits) {
  const fs::path kept = keptFolder();
  const fs::path keptAgain = keptFolder();
  ASSERT_FALSE(kept.empty() || keptAgain.empty());
  {
    ThreeStageSession game;
    ASSERT_TRUE(game.bootDuringTheRun());
    PlaytimeOverseer::instance()->wallet().awardCoins(500, false, "test");
    const int coinsBefore = game.coins();
    ASSERT_TRUE(game.pressTheRunsRow()) << "the run is listed";
    ASSERT_TRUE(game.showing(EventsController::kBuyInPanel));
    findObjectOfType<ThreeStageEventBuyInPanel>()->buyButtonWasPressed();
    EXPECT_EQ(game.coins(), coinsBefore - 200);
    ASSERT_TRUE(game.run()->isEntryFeePaid());

    for (int stage = 1; stage <= 3; ++stage) {
      ASSERT_TRUE(game.playTheOfferedStage()) << "stage " << stage << " is winnable";
      EXPECT_EQ(game.run()->threeStageProgress(), stage);
      EXPECT_FALSE(game.run()->isThreeStageEventDirty);
      if (stage < 3) {
        ASSERT_TRUE(game.collectTheStageChest()) << "stage " << stage;
      }
    }
    EXPECT_EQ(game.playedMaps, "discomeadow discomeadow discomeadow ");
    EXPECT_EQ(game.run()->stageRewards.size(), 2u);
    ASSERT_TRUE(game.showing(EventsController::kSuccessPanel));
    EXPECT_EQ(game.reveals, 0);
    game.quit(kept);
  }
  int coinsWithThePrize = 0;
  {
    ThreeStageSession again(kept);
    ASSERT_TRUE(again.bootDuringTheRun());
    EXPECT_EQ(again.run()->threeStageProgress(), 3);
    EXPECT_FALSE(again.run()->playerCompletedEvent);
    const int coinsBefore = again.coins();
    ASSERT_TRUE(again.pressTheRunsRow()) << "the won run waits for its prize";
    ASSERT_TRUE(again.showing(EventsController::kSuccessPanel));
    findObjectOfType<ThreeStageEventSuccess>()->continueDidPress();
    ASSERT_TRUE(again.showing(ChestOpenPanel::kPanelName));
    again.stepSeconds([] { return false; }, 2);
    EXPECT_EQ(again.reveals, 1);
    EXPECT_EQ(again.completions, 1);
    // The run's own reward is its final prize: 150 coins on top of what the stage chests held.
    EXPECT_GE(again.coins(), coinsBefore + 150);
    coinsWithThePrize = again.coins();
    again.quit(keptAgain);
  }
  {
    ThreeStageSession last(keptAgain);
    ASSERT_TRUE(last.bootDuringTheRun());
    EXPECT_TRUE(last.run()->playerCompletedEvent);
    EXPECT_EQ(last.coins(), coinsWithThePrize);
    EXPECT_FALSE(last.pressTheRunsRow()) << "a completed run is no longer listed";
    last.events->setActiveEvent(last.run());
    EventsController::claimThreeStagePrize(nullptr);
    last.stepSeconds([] { return false; }, 2);
    EXPECT_EQ(last.reveals, 0);
    EXPECT_EQ(last.completions, 0);
    EXPECT_EQ(last.coins(), coinsWithThePrize);
  }
}

}  // namespace
}  // namespace carom
