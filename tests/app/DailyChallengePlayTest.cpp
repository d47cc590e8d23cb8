/*
 * Plays the daily challenge in the fully booted game, from the events list through the level to
 * the reward, under a fake clock and a fixed time zone. One test wins on two successive local
 * dates and checks that the reward comes once for each; the other plays the shipped daily levels
 * in a row to show that they can be won. The fixture's helpers build on one another: boot and
 * unlock first, then find the row, play, and collect. Level ends and chest reveals reach the tests
 * as notifications to one watcher object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListDailyChallengeItem.h"
#include "meta/events/EventsListPanel.h"
#include "platform/core/Objects.h"
#include "playfield/aim/DragInput.h"
#include "screens/dailies/DailyChallengeInfoPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"

namespace carom {
namespace {

// Upper limit of shots for one level, so a level that cannot be won ends the loop and fails
// instead of running on.
constexpr int kDailyTurns = 80;

// The whole game on the shipped configuration, for a player past the level that opens the daily
// challenge, half an hour before the device's midnight (five hours behind UTC).
class DailyChallengePlayTest : public PlayableGame {
 protected:
  // 04:30 UTC on 2 March is 23:30 on 1 March in the zone set below, so the local and the UTC date
  // differ from the start.
  DailyChallengePlayTest() { clock.utc = GameCalendar::parseDate("2027-03-02 04:30:00 am"); }

  // Must run before the other helpers: it boots the game, completes levels 1 to 8 through the
  // catalogue without playing them, and creates the watcher that the later subscriptions use. From
  // here on, reveals counts each opened chest.
  bool bootPastTheUnlock() {
    if (!bootToTheEnd()) return false;
    LevelController* catalogue = LevelController::instance();
    for (int level = 1; level <= 8; ++level) catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(level)), 100);
    watcher = GameObject::create("watcher");
    NotificationServer::instance().addObserver(watcher, ChestOpenPanel::kOpenedNotification,
                                               NotificationServer::SimpleAction([this] { ++reveals; }));
    return true;
  }

  EventsListDailyChallengeItem* challengeRow() {
    MenuController::showUI(EventsListPanel::kPanelName);
    // A condition that is never true turns stepSeconds into a plain wait, here two seconds for the
    // list to fill. The same form is used throughout the file.
    stepSeconds([] { return false; }, 2);
    EventsListPanel* list = findObjectOfType<EventsListPanel>();
    // Null stands for no list, no row, or a row that is there but hidden; the caller sees all
    // three as "not offered".
    EventsListDailyChallengeItem* row = list ? list->dailyChallengeListItem.get() : nullptr;
    return row && row->gameObject()->activeInHierarchy() ? row : nullptr;
  }

  // Plays today's challenge from its row through its screen, with the soak's shots; true when won.
  bool playTodaysChallenge(EventsListDailyChallengeItem& row) {
    row.playDailyChallengeButtonWasPressed();
    if (!stepSeconds([] { return MenuController::panelIsShowing(DailyChallengeInfoPanel::kPanelName); }, 5)) return false;
    bool ended = false;
    // Subscribed before the level starts, so its end cannot be missed. The handler writes to a
    // local variable by reference, so it has to be removed before this function returns; the early
    // return above comes before the subscription.
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    findObjectOfType<DailyChallengeInfoPanel>()->playDidPress();
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    for (int turn = 0; turn < kDailyTurns && !ended; ++turn) {
      // Stops when the level has ended or when aim has not come back within 120 seconds.
      if (!stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120) || ended) break;
      soakShot(*director, *director->characterBallLauncher(), turn);
      // Waits for the shot to get under way. Otherwise the next wait could still find the aim
      // ready from before the shot and return at once.
      stepSeconds([&] { return director->characterBallLauncher()->waitingForBalls(); }, 2);
      stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120);
    }
    NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
    playedMaps.push_back(director->currentLevel() ? director->currentLevel()->mapId : "");
    // Running out of turns leaves ended false, so the result of an earlier level cannot pass for a
    // win.
    return ended && director->endings().lastLevelWon();
  }

  // Leaves the won level through the success screen and claims the reward it reveals.
  bool collectTheReward() {
    if (!stepSeconds([] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); }, 20)) return false;
    findObjectOfType<GameSuccessPanel>()->mapButtonWasPressed();
    if (!stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 10)) return false;
    ChestOpenPanel* reveal = findObjectOfType<ChestOpenPanel>();
    reveal->openButtonWasPressed();
    // Gives the opened chest four seconds before the reward is claimed.
    stepSeconds([] { return false; }, 4);
    reveal->claimButtonWasPressed();
    // The claim is complete once the events list is showing again, which is where the next day's
    // play starts.
    return stepSeconds([] { return MenuController::panelIsShowing(EventsListPanel::kPanelName); }, 10);
  }

  // In a POSIX zone string the number is what must be added to local time to get UTC, so XST5 is
  // five hours behind, with no daylight saving rule.
  ScopedTimeZone zone{"XST5"};
  FakeTrustedTime clock;
  GameObject* watcher = nullptr;
  int reveals = 0;
  std::vector<std::string> playedMaps;
};

TEST_F(DailyChallengePlayTest, WinningTheChallengeRewardsItOncePerLocalDay) {
  ASSERT_TRUE(bootPastTheUnlock());
  EventsListDailyChallengeItem* row = challengeRow();
  ASSERT_NE(row, nullptr) << "the daily challenge is offered from the events list";
  ASSERT_TRUE(row->showsPlayable());
  ASSERT_TRUE(playTodaysChallenge(*row)) << "today's challenge is winnable";
  ASSERT_TRUE(collectTheReward());
  EXPECT_EQ(reveals, 1);
  // The day is stored as year, month and day in one number, taken from the local date: 1 March,
  // although it is already 2 March in UTC.
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastshown", 0), 20270301);

  // Won for today: the row waits for tomorrow, and the rest of the day brings nothing more.
  stepSeconds([] { return false; }, 2);
  EXPECT_FALSE(row->showsPlayable());
  EXPECT_FALSE(row->playButton->activeSelf());
  // This is 23:59:50 local time, ten seconds before the day changes.
  clock.utc = GameCalendar::parseDate("2027-03-02 04:59:50 am");
  stepSeconds([] { return false; }, 2);
  EXPECT_FALSE(row->showsPlayable());

  // Past the device's midnight the next day's challenge opens, and winning it rewards it again.
  clock.utc = GameCalendar::parseDate("2027-03-02 05:00:05 am");
  // The same row is kept and not looked up again, so it has to notice the new date by itself while
  // the list stays open.
  stepSeconds([] { return false; }, 2);
  ASSERT_TRUE(row->showsPlayable());
  ASSERT_TRUE(playTodaysChallenge(*row));
  ASSERT_TRUE(collectTheReward());
  EXPECT_EQ(reveals, 2);
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastshown", 0), 20270302);
  // Both wins were on the daily challenge's own map and not on a level of the main one.
  EXPECT_EQ(playedMaps, (std::vector<std::string>{"dailychallenge", "dailychallenge"}));

  // The level's own screens are gone: closing the list leads to the map.
  MenuController::popUI();
  stepSeconds([] { return false; }, 2);
  EXPECT_TRUE(MenuController::panelIsShowing(MapPanel::kPanelName));
  EXPECT_FALSE(MenuController::panelIsShowing("GameOverSkipSequence"));
}

// The content check: every shipped daily level can be won by the soak's plain shots.
TEST_F(DailyChallengePlayTest, EveryDailyChallengeLevelIsWinnable) {
  ASSERT_TRUE(bootPastTheUnlock());
  EventsController* events = EventsController::ifPresent();
  ASSERT_NE(events, nullptr);
  const int count = LevelController::instance()->highestAvailableLevel(std::string_view("dailychallenge"));
  EXPECT_EQ(count, 7);
  for (int level = 1; level <= count; ++level) {
    // Set anew in each round, before the level of that event is started.
    events->setActiveEvent(events->timedEventMetaWithId("dailychallenge"));
    bool ended = false;
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    // Starts the level directly, without the row and its screen, so all of them can be played on
    // one date.
    MapPanel::forceStartLevel(level, "", "dailychallenge");
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    for (int turn = 0; turn < kDailyTurns && !ended; ++turn) {
      if (!stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120) || ended) break;
      soakShot(*director, *director->characterBallLauncher(), turn);
      stepSeconds([&] { return director->characterBallLauncher()->waitingForBalls(); }, 2);
      stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120);
    }
    NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
    // An EXPECT and not an ASSERT, so one lost level is reported by number and the rest are still
    // tried.
    EXPECT_TRUE(ended && director->endings().lastLevelWon()) << "daily challenge level " << level;
    // A level that ran out of turns is still in progress and has to be ended before the next one
    // starts.
    if (!ended) director->forceLevelEnd();
    stepSeconds([] { return false; }, 1);
    MenuController::clearToMain();
    stepSeconds([] { return false; }, 1);
  }
}

}  // namespace
}  // namespace carom
