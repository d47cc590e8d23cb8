/*
 * Runs the events controller from config lines to saved state: definitions describe a kind of
 * event, schedule lines give it dates, and the controller lists, loads, unlocks and saves the
 * results. Tests set config keys and locks before bootWith, then move the clock or complete levels
 * and ask again. Loading an event makes it the current one, which level wins write to and which is
 * stored for the next boot. Several tests also join the controller to the catalogue, the level map
 * and the narrative chests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

class EventsControllerTest : public EventsTestScene {
 protected:
  std::vector<std::string> ids() const { return events->allTimedEventIds(); }
  bool logged(const std::string& text) { return game.log().contains(text); }
};

TEST_F(EventsControllerTest, AScheduleLineBeforeItsDefinitionIsDroppedForGood) {
  // Lines are handled in order, so the schedule line looks for a definition that has not been read
  // yet. The definition that follows does not bring the event back.
  bootWith(schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm") + fairDefinition());
  EXPECT_TRUE(ids().empty());
  EXPECT_TRUE(logged("CANNOT FIND EVENT WITH ID fair"));
}

TEST_F(EventsControllerTest, SchedulingAnIdAgainKeepsOnlyTheNewRecordInSortedPlace) {
  // Watching begins before the boot so that posts made while the lines are read are counted too.
  watch(EventsController::kConfigUpdated);
  bootWith(fairDefinition() + schedule("fair1", "2027-03-05 12:00:00 am", "2027-03-10 11:59:59 pm") +
           schedule("fair2", "2027-03-03 12:00:00 am", "2027-03-10 11:59:59 pm") +
           schedule("FAIR1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  // The last line moves fair1 from 5 March to 28 February, which puts it ahead of fair2 on 3
  // March. Its id is written in capitals there, but it replaces the old record and is listed in
  // lower case.
  EXPECT_EQ(ids(), (std::vector<std::string>{"fair1", "fair2"}));
  EXPECT_EQ(events->timedEventMetaWithId("fair1")->startDateUTC, at("2027-02-28 12:00:00 am"));
  EXPECT_EQ(posts[EventsController::kConfigUpdated], 3);
}

TEST_F(EventsControllerTest, AnEventHiddenFromReleaseIsNotListedButStillReplacesItsNamesake) {
  // The second line differs only in its release flag. It takes the first record's place and is
  // then left out of the list, so the older visible record must not show through.
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm") +
           schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm", false));
  EXPECT_TRUE(ids().empty());
}

TEST_F(EventsControllerTest, ADeveloperBuildListsTheEventsScheduledForItAndNotThoseForReleaseOnly) {
  // The flag is set before the boot, so the lines are read as a developer build would read them.
  EventsController::developmentBuild = true;
  // The two flags after the dates are for developer and release builds, in that order. The first
  // event is on for developers only and the second for release only, so just fair1 may be listed.
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm", false) +
           "scheduleEvent\tfair2\tfair\t2027-03-12 12:00:00 am\t2027-03-20 11:59:59 pm\tfalse\ttrue\tk\tna\tx\n");
  EXPECT_EQ(ids(), (std::vector<std::string>{"fair1"}));
}

TEST_F(EventsControllerTest, RedefiningADefinitionReattachesTheEventsThatNameItWithTheirOwnRewards) {
  // The definition is replaced after the event was scheduled. The event has to take the new last
  // level, 12, and the new sticker, while its own gems:2 stands in place of the definition's
  // coins:99.
  bootWith(fairDefinition() +
           "scheduleEvent\tfair1\tfair\t2027-02-28 12:00:00 am\t2027-03-10 11:59:59 pm\ttrue\ttrue\tk\tgems:2\tx\n" +
           "defineEvent\tfair\tmap\tMap_Event_SpringFair\t1\t12\tp\tkite\tcoins:99\n");
  const auto event = events->timedEventMetaWithId("fair1");
  EXPECT_EQ(event->maxLevel, 12);
  EXPECT_EQ(event->otherRewards, "gems:2 sticker:kite");
}

TEST_F(EventsControllerTest, ARescheduledDailyEventLeavesNoStaleRecordInTheDailyList) {
  bootWith("defineEvent\tdaily\tdailychallenge\tnone\t1\t1\n" +
           schedule("daily1", "2027-02-01 12:00:00 am", "2027-03-01 11:59:59 pm", true, "daily") +
           schedule("daily1", "2027-02-01 12:00:00 am", "2027-04-01 11:59:59 pm", true, "daily"));
  // Daily events are held in a list of their own, so replacing a record has to clear it from there
  // as well; the end date shows which of the two was kept.
  ASSERT_EQ(events->dailyChallengeEvents().size(), 1u);
  EXPECT_EQ(events->dailyChallengeEvents()[0]->endDateUTC, at("2027-04-01 11:59:59 pm"));
  // Being current is not enough for a daily event to appear among the ordinary rows.
  EXPECT_FALSE(events->dailyChallengeEvents()[0]->isEventVisibleInList());
}

TEST_F(EventsControllerTest, WithMapEventsSwitchedOffNothingIsListedPlayableOrLoaded) {
  setKey("enable map events", "false");
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  // Loading by id is refused too, so an event cannot become current by a way around the list.
  events->loadMapEvent("fair1", false);
  EXPECT_EQ(events->currentEvent, nullptr);
  EXPECT_FALSE(events->areAnyEventsVisibleInList());
  EXPECT_FALSE(events->areAnyEventsAvailableToPlay());
  EXPECT_TRUE(events->getAllVisibleEvents().empty());
  EXPECT_EQ(events->getFirstEventInListAvailableToPlay(), nullptr);
  EXPECT_FALSE(events->canSpecialEventCalloutBeShown());
  EXPECT_FALSE(events->canShowEventModeNowActiveCallout());
}

TEST_F(EventsControllerTest, EventLevelsOpenOneAfterAnotherAndStopAtTheLastLevel) {
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  events->loadMapEvent("fair1", false);
  // A reference into the current event, so the stars set here are the ones the controller's unlock
  // questions see.
  TimedEventMeta& event = *events->currentEvent;
  // One star is enough to complete a level: winning level 1 opens level 2 but not level 3.
  event.setStarForLevel(1, 1, true);
  EXPECT_FALSE(events->levelIsUnlocked(3, "FAIR1"));
  EXPECT_TRUE(events->levelIsUnlocked(2, "fair1"));
  event.setStarForLevel(2, 1, true);
  EXPECT_TRUE(events->levelIsUnlocked(3, "fair1"));
  // For an event that is not scheduled even level 1 is locked, although highestLevelUnlocked
  // answers 1 for the same id further down.
  EXPECT_FALSE(events->levelIsUnlocked(1, "fair2"));
  for (int level = 3; level <= 10; ++level) event.setStarForLevel(level, 1, true);
  // After level 10 is won the next would be 11, but the fair has ten levels, so the answer stays
  // at 10.
  EXPECT_EQ(events->highestLevelUnlocked("fair1"), 10);
  EXPECT_EQ(events->highestLevelUnlocked("fair2"), 1);
  // This question takes the id of the definition and not of a scheduled event, and answers 0 for
  // one it does not know.
  EXPECT_EQ(events->highestAvailableLevel("fair"), 10);
  EXPECT_EQ(events->highestAvailableLevel("nothing"), 0);
  // Through the catalogue, as the map's buttons ask.
  EXPECT_EQ(catalogue->highestLevelUnlocked(std::string_view("fair1")), 10);
  EXPECT_TRUE(catalogue->levelIsUnlocked(10, std::string_view("fair1")));
}

TEST_F(EventsControllerTest, WinningAnEventLevelRecordsItsStarsAndSavesTheCurrentEvent) {
  // The level is put into the catalogue before the boot. It is filed under the definition's id,
  // fair, and not under that of a scheduled event.
  run("_dlv3\t1\tfair\tclearall\t100\t150\t10\t200\t0\t0\t0\t0\t4\t2\t1\t0\t0\tdefault\tw1_intro\n");
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  events->loadMapEvent("fair1", false);
  const auto level = catalogue->levelWithNumber(1, std::nullopt, std::string_view("fair1"));
  ASSERT_NE(level, nullptr);
  // The level handed out for an event carries the id of the scheduled event, so a win can be
  // credited to fair1 and not to the definition.
  EXPECT_EQ(level->mapId, "fair1");
  // A score of 160 earns the second star but not the third.
  catalogue->levelWasCompleted(level, 160);
  const TimedEventMeta& event = *events->currentEvent;
  EXPECT_EQ(event.highestLevelCompleted, 1);
  EXPECT_TRUE(event.starForLevel(1, 2));
  EXPECT_FALSE(event.starForLevel(1, 3));
  EXPECT_EQ(event.scoreForLevel(1), 160);
  EXPECT_EQ(catalogue->highestLevelCompleted(std::nullopt), 0) << "the main map is untouched";
  // The first two parts of the record are the current event and the one loaded last; here both are
  // fair1.
  EXPECT_EQ(stored("evco"), "fair1,fair1,0,-1");
}

TEST_F(EventsControllerTest, ASavedEventThatHasEndedIsNotCurrentAfterTheNextBoot) {
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-02 11:59:59 pm"));
  events->loadMapEvent("fair1", false);
  ASSERT_NE(events->currentEvent, nullptr);
  // The clock passes the end, 2 March, before the next boot reads the saved event back.
  clock.utc = at("2027-03-03 12:00:00 pm");
  restart();
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-02 11:59:59 pm"));
  EXPECT_EQ(events->currentEvent, nullptr);
  // Only the current event is dropped; the memory of which event was loaded last survives.
  EXPECT_EQ(events->lastLoadedEventId, "fair1");
}

TEST_F(EventsControllerTest, CalloutsNeedTheConfiguredEventRunningAndNotYetSeen) {
  setKey("event id to callout", "fair1");
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  EXPECT_TRUE(events->canSpecialEventCalloutBeShown());
  // Completing the event is enough to silence its callout, even while the event is still running.
  events->timedEventMetaWithId("fair1")->playerDidCompleteEvent();
  EXPECT_FALSE(events->canSpecialEventCalloutBeShown());
  clock.ready = false;
  EXPECT_FALSE(events->canSpecialEventCalloutBeShown());
}

TEST_F(EventsControllerTest, BootUnlocksBothIntroductionsForAPlayerWhoAlreadyHasEvents) {
  // Both locks are closed by hand, so if they are open afterwards it was the boot that opened
  // them.
  GameStateController::lockItem(GameStateLocks::eventsModeUnlockSoon);
  GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  bootWith(fairDefinition());
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::eventsModeUnlockSoon));
  EXPECT_FALSE(events->canShowEventModeNowActiveCallout());
}

TEST_F(EventsControllerTest, TheComingSoonIntroductionWaitsForItsLevel) {
  // With events opening only at level 6, the boot has no reason to open the locks for a player who
  // has completed nothing.
  setKey("unlock map events at level", "6");
  setKey("show events coming soon after level", "3");
  GameStateController::lockItem(GameStateLocks::eventsModeUnlockSoon);
  GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  bootWith(fairDefinition());
  EXPECT_FALSE(events->canShowEventModeUnlockingSoonCallout());
  // Completing level 3 reaches the coming-soon threshold. Completing level 5 opens level 6, which
  // is the level where events begin.
  completeLevelsUpTo(3);
  EXPECT_TRUE(events->canShowEventModeUnlockingSoonCallout());
  EXPECT_FALSE(events->canShowEventModeNowActiveCallout());
  completeLevelsUpTo(5);
  EXPECT_TRUE(events->canShowEventModeNowActiveCallout());
}

TEST_F(EventsControllerTest, LoadingAMapEventPutsItsMapInTheLevelMapAndLeavingItBringsTheMainMapBack) {
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  bootMap();
  // The second argument brings the event's map into the level map, which therefore has to exist
  // first. Tests without a map pass false.
  events->loadMapEvent("fair1", true);
  EXPECT_TRUE(map->inEventMode);
  EXPECT_EQ(map->mapID(), std::optional<std::string>("fair1"));
  EXPECT_NE(map->buttonForLevel(10), nullptr);
  events->unloadActiveEvent();
  EXPECT_FALSE(map->inEventMode);
  // An empty map id stands for the main map.
  EXPECT_EQ(map->mapID(), std::nullopt);
  // Leaving clears the first part, the current event, and keeps the second, the event loaded last.
  EXPECT_EQ(stored("evco"), "none,fair1,0,-1");
}

TEST_F(EventsControllerTest, AnEventWithoutItsMapTemplateLogsAndTheMapStaysAsItWas) {
  bootWith("defineEvent\tlost\tmap\tMap_Event_Nowhere\t1\t5\n" +
           schedule("lost1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm", true, "lost"));
  bootMap();
  events->loadMapEvent("lost1", true);
  // The section is looked up by its name in lower case, and that is the form the log shows.
  EXPECT_TRUE(logged("[EventsController] Cannot find map section for event 'lost1' with name 'map_event_nowhere'"));
  EXPECT_FALSE(map->inEventMode);
}

TEST_F(EventsControllerTest, CalloutPicturesFallBackToTheStandardOnesWithAWarningEachTime) {
  bootEvents();
  // An empty set of pictures removes the standard ones as well, so the fallback also finds nothing
  // and the result is null.
  events->eventCalloutImages = EventImages();
  TimedEventMeta event;
  event.svgIDSuffix = "kite";
  EXPECT_EQ(events->getCalloutImage(event, "header"), nullptr);
  EXPECT_EQ(events->getCalloutImage(event, "header"), nullptr);
  EXPECT_EQ(game.log().count("Could not find image calloutEvent_kite_header, falling back to standard"), 2u);
}

TEST_F(EventsControllerTest, ForcingAnEventActiveWorksInDevelopmentBuildsOnly) {
  bootWith(fairDefinition() + schedule("fair1", "2027-04-01 12:00:00 am", "2027-04-10 11:59:59 pm"));
  // In a release build the call has to leave the April dates as they are, so the event stays out
  // of reach.
  EventsController::forceEventActive("fair1");
  EXPECT_FALSE(events->timedEventMetaWithId("fair1")->isEventAvailableToPlay());
  EventsController::developmentBuild = true;
  EventsController::forceEventActive("fair1");
  // An unknown id must be harmless and must not disturb the event just activated.
  EventsController::forceEventActive("nothing");
  EXPECT_TRUE(events->timedEventMetaWithId("fair1")->isEventAvailableToPlay());
  // A forced event runs for one day from now, whatever end it was scheduled with.
  EXPECT_EQ(events->timedEventMetaWithId("fair1")->endDateUTC, clock.utc + std::chrono::hours(24));
}

TEST_F(EventsControllerTest, AMapEventEndsWithAChestOfItsOtherRewardsAfterItsLastLevelOnItsOwnMap) {
  auto* narrative = GameObject::create("NarrativeController")->addComponent<NarrativeController>();
  // The narrative controller is started first, so that it is in place when the booting events
  // bring their chests.
  narrative->bootstrap();
  bootWith(fairDefinition() + schedule("fair", "2027-02-20 12:00:00 am", "2027-03-10 12:00:00 am"));
  const NarrativeChestHolder* chest = narrative->mapChestForLevel(10, std::string("fair"));
  ASSERT_NE(chest, nullptr);
  // The chest's id is made from the map's id and the last level of the event, here fair and 10.
  EXPECT_EQ(chest->chestInfo.chestID, "chest_event_fair_10");
  EXPECT_EQ(chest->chestInfo.otherRewards, "coins:20");
  // The coins stay in the text of other rewards and are not counted as the chest's own coins.
  EXPECT_EQ(chest->coinCount(), 0);
  EXPECT_EQ(narrative->mapChestForLevel(10, std::nullopt), nullptr) << "not on the main map";
}

}  // namespace
}  // namespace carom
