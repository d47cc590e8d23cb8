/*
 * Checks how a scheduled event reads its line and definition, keeps its progress, and answers
 * questions of time and order. Events are built from tab-separated command lines, joined to a
 * definition, and then questioned directly, with no events controller in between. The time-based
 * cases count from the fixture's clock, which stands at noon on 1 March 2027. Tests of saved
 * progress write through one object and read back through a second one with the same event id,
 * since the id picks the saved key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/commands/Command.h"
#include "meta/events/EventMeta.h"
#include "meta/events/EventTypes.h"
#include "meta/events/TimedEventMeta.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

Command line(const std::string& text) { return Command(text, false, true, true); }

class TimedEventMetaTest : public EventsTestScene {
 protected:
  // A scheduled event of the fair definition, attached as the controller attaches it.
  std::unique_ptr<TimedEventMeta> fair(const char* start = "2027-02-28 12:00:00 am",
                                       const char* end = "2027-03-10 11:59:59 pm", const char* rewards = "na") {
    // The id is fixed to fair1, so events made here in one test share the saved key em_fair1. The
    // save test depends on that, and the ordering test has to rename one event to tell two apart.
    auto event = std::make_unique<TimedEventMeta>(
        line(std::string("scheduleEvent\tfair1\tfair\t") + start + "\t" + end + "\ttrue\ttrue\tevent_fair\t" + rewards +
             "\tfair"));
    // The definition is attached before the state is loaded, so the event knows its kind and
    // levels when the saved progress comes in.
    event->attachEventDefinition(EventMeta(line(fairDefinition())), false);
    event->loadState();
    return event;
  }
};

TEST_F(TimedEventMetaTest, KindTextsParseWithoutRegardToCaseAndAnythingElseIsUnknown) {
  const struct {
    const char* text;
    TimedEventType kind;
  } cases[] = {{"DailyChallenge", TimedEventType::dailyChallenge}, {"MAP", TimedEventType::map},
               {"threestage", TimedEventType::threeStage},         {"dailyseeded", TimedEventType::dailySeeded},
               {"none", TimedEventType::unknown},                  {"unknown", TimedEventType::unknown},
               {"", TimedEventType::unknown},                      {"carnival", TimedEventType::unknown}};
  for (const auto& c : cases) {
    EXPECT_EQ(EventMetaData::fastParseTimedEventType(c.text, TimedEventType::unknown), c.kind) << c.text;
  }
  EXPECT_EQ(EventMetaData::fastParseCalendarEventItemType("FREEGIFT", CalendarEventItemType::unknown),
            CalendarEventItemType::freeGift);
  // The parse gives `unknown` for "none" as well as for "carnival", so a caller that must
  // recognise a bad text has to ask this instead.
  EXPECT_FALSE(EventMetaData::isValidTimedEventType("carnival"));
}

TEST_F(TimedEventMetaTest, RewardsComeFromTheLineOrTheDefinitionWithItsSticker) {
  // "NA" on the schedule line: the definition's rewards, then again after a re-attach.
  auto event = fair("2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm", "NA");
  // "NA" counts as no rewards of its own, in either case of letters. The line's own rewards are
  // kept apart from `otherRewards`, which holds the combined result.
  EXPECT_EQ(event->definedOtherRewards, "");
  EXPECT_EQ(event->otherRewards, "coins:20");
  // Attaching again must work the rewards out afresh. Building on the earlier result would give
  // coins:20 twice.
  event->attachEventDefinition(EventMeta(line(fairDefinition())), true);
  EXPECT_EQ(event->otherRewards, "coins:20");

  const EventMeta withSticker(line("defineEvent\tfair\tmap\tMap_Event_SpringFair\t1\t10\tp\tsticker_kite\tcoins:20"));
  TimedEventMeta own(line("scheduleEvent\tfair2\tfair\t2027-02-28 12:00:00 am\t2027-03-10 11:59:59 pm\ttrue\ttrue\tk"
                          "\tgems:3\tfair"));
  own.attachEventDefinition(withSticker, false);
  // The line's gems:3 replace the definition's coins:20, but the definition's sticker is still
  // added behind them.
  EXPECT_EQ(own.otherRewards, "gems:3 sticker:sticker_kite");
  // This definition ends at the sticker and names no rewards. With "na" on the schedule line there
  // is nothing in front of the sticker, so the expected text starts with the separating space.
  const EventMeta bare(line("defineEvent\tfair\tmap\tMap_Event_SpringFair\t1\t10\tp\tsticker_kite"));
  TimedEventMeta plain(line("scheduleEvent\tfair3\tfair\t2027-02-28 12:00:00 am\t2027-03-10 11:59:59 pm\ttrue\ttrue"
                            "\tk\tna\tfair"));
  plain.attachEventDefinition(bare, false);
  EXPECT_EQ(plain.otherRewards, " sticker:sticker_kite");
}

TEST_F(TimedEventMetaTest, ADateThatDoesNotParseHidesTheEventEverywhere) {
  // The day, the hour and the am/pm mark are all impossible. The start falls back to the minimum
  // date, which alone would look like an event long since started, so both visibility flags are
  // turned off although the line says true for both.
  auto event = fair("2027-02-30 25:00:00 xm");
  EXPECT_EQ(event->startDateUTC, kMinDateTime);
  EXPECT_FALSE(event->visibleInReleaseBuild);
  EXPECT_FALSE(event->visibleInDevBuild);
}

TEST_F(TimedEventMetaTest, ScoresStarsAndTheStarTotalKeepTheirSlots) {
  setKey("max stars per level", "3");
  auto event = fair();
  // 30 is 3 stars for each of 10 levels, so the total follows the "max stars per level" setting.
  EXPECT_EQ(event->getStarTotalForEvent(), 30);
  event->updateScoreForLevel(3, 420);
  // Level n sits at index n - 1, so 420 for level 3 lands at index 2. The list has grown to four
  // slots, and -1 marks a level without a score.
  EXPECT_EQ(event->eventLevelScores, (std::vector<std::int32_t>{-1, -1, 420, -1}));
  EXPECT_EQ(event->scoreForLevel(3), 420);
  EXPECT_EQ(event->scoreForLevel(4), -1);
  // There is no level 0. The call must leave the list alone, so level 1 still has no score.
  event->updateScoreForLevel(0, 99);
  EXPECT_EQ(event->scoreForLevel(1), -1);

  // Stars are stored one by one: setting 2 and 1 makes a total of 2 and leaves star 3 unset.
  // Asking about level 5, which has no stars stored, gives false. The highest level becomes 2
  // although level 1 was not played.
  event->setStarForLevel(2, 2, true);
  event->setStarForLevel(2, 1, true);
  EXPECT_TRUE(event->starForLevel(2, 2));
  EXPECT_FALSE(event->starForLevel(2, 3));
  EXPECT_FALSE(event->starForLevel(5, 1));
  EXPECT_EQ(event->highestLevelCompleted, 2);
  EXPECT_EQ(event->getStarsCollectedInEvent(), 2);
}

TEST_F(TimedEventMetaTest, ProgressSurvivesASaveAndALoadInItsOwnKey) {
  auto event = fair();
  event->setStarForLevel(1, 3, true);
  event->updateScoreForLevel(1, 250);
  event->availableNowCalloutSeen();
  // The state is read from disk again from here on, so the new event can only know what the calls
  // above saved. The test makes no separate save call.
  restart();
  auto again = fair();
  EXPECT_EQ(again->highestLevelCompleted, 1);
  EXPECT_TRUE(again->starForLevel(1, 3));
  EXPECT_EQ(again->scoreForLevel(1), 250);
  EXPECT_TRUE(again->hasSeenAvailableNowCallout);
  EXPECT_EQ(stored("em_fair1").substr(0, 2), "1,");
}

TEST_F(TimedEventMetaTest, VisibilityAndAvailabilityFollowTrustedTime) {
  setKey("map event days coming soon", "3");
  // With 3 days of "coming soon", a start two days ahead is listed but not playable, and one four
  // days ahead is not listed. The end second still belongs to the event: at 12:00:00 it is
  // playable, while an end at 11:59:59 is already over.
  const struct {
    const char* start;
    const char* end;
    bool visible;
    bool available;
    bool over;
  } cases[] = {
      {"2027-03-03 12:00:00 pm", "2027-03-05 12:00:00 pm", true, false, false},   // in two days
      {"2027-03-05 12:00:00 pm", "2027-03-07 12:00:00 pm", false, false, false},  // in four days
      {"2027-02-20 12:00:00 pm", "2027-03-01 12:00:00 pm", true, true, false},    // ends this very second
      {"2027-02-20 12:00:00 pm", "2027-03-01 11:59:59 am", false, false, true},   // ended a second ago
  };
  for (const auto& c : cases) {
    auto event = fair(c.start, c.end);
    EXPECT_EQ(event->isEventVisibleInList(), c.visible) << c.start;
    EXPECT_EQ(event->isEventAvailableToPlay(), c.available) << c.start;
    EXPECT_EQ(event->isEventOver(clock.utc), c.over) << c.start;
  }
  auto running = fair();
  // Without a trusted time the event leaves the list, yet a running one can still be played, so
  // losing the time does not stop a player halfway.
  clock.ready = false;
  EXPECT_FALSE(running->isEventVisibleInList());
  EXPECT_TRUE(running->isEventAvailableToPlay());
}

TEST_F(TimedEventMetaTest, ThreeStageProgressCountsItsStagesAndADirtyRunIsLostOnTheNextLoad) {
  const EventMeta disco(line("defineEvent\tdisco\tthreestage\tnone\t1\t3\tp\tnone\tcoins:5\tt\tth\tm\ta\tdiscomap"));
  TimedEventMeta event(line("scheduleEvent\tdisco1\tdisco\t2027-02-28 12:00:00 am\t2027-03-10 11:59:59 pm\ttrue\ttrue"
                            "\tk\tna\tx"));
  event.attachEventDefinition(disco, false);
  EXPECT_EQ(event.threeStageMapName, "discomap");
  EXPECT_FALSE(event.entryFeePaid);
  // -1 means that star totals do not apply to a three-stage event. Its progress is counted in
  // stages instead, and a map event in turn answers 0 for stages.
  EXPECT_EQ(event.getStarTotalForEvent(), -1);
  EXPECT_EQ(event.getStarsCollectedInEvent(), -1);
  event.playerDidPayEntryFee();
  event.setStarForLevel(1, 1, true);
  EXPECT_EQ(event.threeStageProgress(), 1);
  event.setStarForLevel(2, 1, true);
  event.setStarForLevel(3, 1, true);
  EXPECT_EQ(event.threeStageProgress(), 3);
  EXPECT_EQ(fair()->threeStageProgress(), 0);

  event.addStageReward("coins:5");
  // Marks the run as one to be dropped. The next load clears stages and stage rewards but keeps
  // the entry fee as paid, so the player need not pay again.
  event.markEventDirty();
  TimedEventMeta reloaded(line("scheduleEvent\tdisco1\tdisco\t2027-02-28 12:00:00 am\t2027-03-10 11:59:59 pm\ttrue"
                               "\ttrue\tk\tna\tx"));
  reloaded.attachEventDefinition(disco, false);
  EXPECT_EQ(reloaded.threeStageProgress(), 0);
  EXPECT_TRUE(reloaded.stageRewards.empty());
  EXPECT_TRUE(reloaded.isEntryFeePaid());

  int completions = 0;
  NotificationServer::instance().addObserver(watcher, TimedEventMeta::kThreeStageComplete,
                                             NotificationServer::SimpleAction([&] { ++completions; }));
  reloaded.playerDidCompleteEvent();
  // The second call must not post again, or whatever listens for the completed event would act on
  // it twice.
  reloaded.playerDidCompleteEvent();
  EXPECT_EQ(completions, 1);
}

TEST_F(TimedEventMetaTest, ScheduleOrderPutsStartedEventsFirstEndingSoonestThenFutureOnesStartingSoonest) {
  auto startedYesterday = fair("2027-02-28 12:00:00 pm", "2027-03-02 12:00:00 pm");
  auto inAnHour = fair("2027-03-01 01:00:00 pm", "2027-03-01 05:00:00 pm");
  auto inTwoHours = fair("2027-03-01 02:00:00 pm", "2027-03-01 03:00:00 pm");
  // -1 means "comes first". The event in an hour ends sooner, on 1 March against 2 March, but it
  // has not started, so the running one goes ahead of it.
  EXPECT_EQ(startedYesterday->CompareTo(*inAnHour), -1);
  EXPECT_EQ(inAnHour->CompareTo(*startedYesterday), 1);
  // Among future events the start decides: 1 pm comes before 2 pm although the 1 pm event ends
  // later, at 5 pm against 3 pm.
  EXPECT_EQ(inAnHour->CompareTo(*inTwoHours), -1);
  auto sameEnd = fair("2027-02-27 12:00:00 pm", "2027-03-02 12:00:00 pm");
  // Both events end at the same moment, so something else must settle the order. This one has the
  // earlier start and the lower id, and the two directions must give opposite answers.
  sameEnd->eventId = "fair0";
  EXPECT_EQ(sameEnd->CompareTo(*startedYesterday), -1);
  EXPECT_EQ(startedYesterday->CompareTo(*sameEnd), 1);
}

}  // namespace
}  // namespace carom
