/*
 * Plays the spring fair on a whole booted game, with the clock set to a moment when the event
 * runs. bootIntoTheFair completes enough main levels to open events and loads the fair's map, and
 * playFairLevel then shoots until the level ends. The tests check which map a restart opens, where
 * progress is recorded, and that the fair's levels can be won.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/MapController.h"
#include "platform/files/FileWriter.h"
#include "playfield/aim/DragInput.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/ScreenTaps.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Upper limit of shots for one level, so a level that cannot be won ends as a failure and not as
// an endless loop.
constexpr int kMaxTurns = 80;

// The whole game on the shipped schedule, at a moment when the second spring fair runs; an empty
// folder stands for a fresh one.
class FairGame : public PlayableGame {
 public:
  explicit FairGame(const std::filesystem::path& dataFolder = {}) : PlayableGame(dataFolder) {
    // Set in the constructor, so the time is already inside the fair when the game boots.
    clock.utc = GameCalendar::parseDate("2027-01-07 12:00:00 pm");
  }
  // Makes the class concrete, so the restart test can hold two games one after the other as local
  // objects.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::settleOnTheMap;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // No map id means the main map.
  static std::string shownMap() { return MapController::instance()->mapID().value_or("main"); }

  // A player past the level that opens the events, on the fair's map.
  bool bootIntoTheFair() {
    if (!bootToTheEnd()) return false;
    LevelController* catalogue = LevelController::instance();
    // Completed in rising order, levels 1 to 6 with a score of 100 each.
    for (int level = 1; level <= 6; ++level) catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(level)), 100);
    EventsController* events = EventsController::ifPresent();
    if (events == nullptr) return false;
    events->loadMapEvent("springfair02", true);
    test.step(5);
    return events->mapEventIsActive() && MapController::instance()->inEventMode;
  }

  // Plays the fair's level with the soak's shots; true when it was won.
  bool playFairLevel(int number) {
    bool ended = false;
    GameObject* watcher = GameObject::create("watcher");
    // The callback writes to a local variable by reference, so the observer has to be removed
    // before this method returns.
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    MapPanel::forceStartLevel(number, "", "springfair02");
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    for (int turn = 0; turn < kMaxTurns && !ended; ++turn) {
      // Stops when no aim is offered within 120 seconds, and also when the level ended during the
      // wait, because there is then no shot to take.
      if (!stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120) || ended) break;
      soakShot(*director, *director->characterBallLauncher(), turn);
      // Waits up to two seconds for the balls to be out. Without this the next wait could see the
      // aim still active from before the shot and return at once.
      stepSeconds([&] { return director->characterBallLauncher()->waitingForBalls(); }, 2);
      stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120);
    }
    NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
    const bool won = ended && director->endings().lastLevelWon();
    // A level that ran out of shots is ended by force so that the next one can start; the result
    // was read beforehand and stays false.
    if (!ended) director->forceLevelEnd();
    test.step(kFramesPerSecond);
    return won;
  }

  FakeTrustedTime clock;
};

class EventMapPlayTest : public FairGame {};

// The map the player left for stays the one the next start opens.
TEST(EventMapRestartTest, LeavingTheFairByTheBottomBarsMapButtonOpensTheMainMapAtTheNextStart) {
  // The process id keeps runs that happen side by side from sharing the folder.
  const std::filesystem::path kept =
      std::filesystem::temp_directory_path() / ("carom-fair-left-" + std::to_string(::getpid()));
  std::filesystem::remove_all(kept);
  {
    // Lives in its own block, so the first game is gone before the second one boots from the
    // copied data.
    FairGame game;
    ASSERT_TRUE(game.bootIntoTheFair());
    ASSERT_TRUE(game.settleOnTheMap()) << MenuController::instance()->topPanel()->gameObject()->name();
    ASSERT_TRUE(ScreenTaps::tap("SafeArea", "Map"));
    ASSERT_TRUE(game.stepSeconds([] { return FairGame::shownMap() == "main"; }, 10));
    // The state store writes within half a second.
    game.test.step(2 * FairGame::kFramesPerSecond);
    // Waits for queued writes, so the copy holds the finished state files.
    FileWriter::shared().drain();
    std::filesystem::copy(game.test.dataFolder(), kept, std::filesystem::copy_options::recursive);
  }
  FairGame again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  ASSERT_TRUE(again.settleOnTheMap());
  EXPECT_EQ(FairGame::shownMap(), "main");
  EXPECT_FALSE(EventsController::ifPresent()->mapEventIsActive());
}

TEST_F(EventMapPlayTest, WinningAFairLevelRecordsTheFairsProgressAndLeavesTheMainMapAlone) {
  ASSERT_TRUE(bootIntoTheFair());
  EXPECT_EQ(MapController::instance()->mapID(), std::optional<std::string>("springfair02"));
  // Noted before the fair level is played, to show that the win leaves main progress unchanged.
  const int mainCompleted = LevelController::instance()->highestLevelCompleted(std::nullopt);
  ASSERT_TRUE(playFairLevel(1)) << "the fair's first level is winnable";
  const TimedEventMeta& fair = *EventsController::ifPresent()->timedEventMetaWithId("springfair02");
  EXPECT_EQ(fair.highestLevelCompleted, 1);
  EXPECT_TRUE(fair.starForLevel(1, 1));
  EXPECT_GT(fair.scoreForLevel(1), 0);
  // Only the start of the record is compared: the highest completed level, 1, and a comma.
  EXPECT_EQ(GameStateController::playerStringForKey("em_springfair02", "").substr(0, 2), "1,");
  EXPECT_EQ(GameStateController::playerStringForKey("evco", "").substr(0, 13), "springfair02,");
  EXPECT_EQ(LevelController::instance()->highestLevelCompleted(std::nullopt), mainCompleted);
  EXPECT_TRUE(LevelController::instance()->levelIsUnlocked(2, std::string_view("springfair02")));
}

// The content check: every level of the shipped fair can be won by the soak's plain shots.
TEST_F(EventMapPlayTest, EveryFairLevelIsWinnable) {
  ASSERT_TRUE(bootIntoTheFair());
  const TimedEventMeta& fair = *EventsController::ifPresent()->timedEventMetaWithId("springfair02");
  // A level that is lost is recorded and the loop goes on, so one run names each level that
  // failed.
  for (int level = 1; level <= fair.maxLevel; ++level) {
    EXPECT_TRUE(playFairLevel(level)) << "fair level " << level;
  }
  EXPECT_EQ(fair.highestLevelCompleted, 10);
  EXPECT_TRUE(fair.hasCompletedAllLevels());
}

}  // namespace
}  // namespace carom
