/*
 * Feeds calendar definitions to the events system as tab-separated config lines and checks which
 * calendar is active, which item belongs to a date and which items count as complete. The
 * fixture's helpers build the lines as text, bootWith loads them, and a test then moves clock.utc
 * and asks the calendars again. Answers depend on that clock, on the release switch set in SetUp
 * and on completions kept from one boot to the next. Rejected definitions are observed through the
 * game's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

// A calendar over New Year: a free gift on each of its four days, the last two days a three-day
// fair that runs into the next calendar's first day.
class EventCalendarsTest : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    // Without this switch no calendar is active, as a later test shows by turning it off, so it
    // has to be on before any of the date checks.
    setKey("show calendar event in release", "true");
  }

  // The closing newline lets tests join several definitions with plus. The release argument fills
  // the second of the two flags; passing false hides the calendar from release builds while its
  // dates stay valid.
  static std::string calendar(const std::string& id, const char* start, const char* end, bool release = true) {
    return "defineCalendarEvent\t" + id + "\t" + start + "\t" + end + "\ttrue\t" + (release ? "true" : "false") +
           "\tcalendar_" + id + "\tpreview\ttheme\theader\n";
  }
  // A gift belongs to a whole day, so its last field is a date without a time, unlike the start
  // and end of a calendar.
  static std::string gift(const std::string& calendarId, const std::string& id, const char* day) {
    return "defineCalendarEventItem\t" + calendarId + "\t" + id + "\tfreeGift\tna\tcoins:20 bomb:1\t" + day + "\n";
  }
  static std::string newYear() {
    return calendar("newyear", "2027-12-30 12:00:00 am", "2028-01-02 11:59:59 pm") +
           gift("newyear", "gift1", "2027-12-30") + gift("newyear", "gift2", "2027-12-31") +
           gift("newyear", "gift3", "2028-01-01") + gift("newyear", "gift4", "2028-01-02");
  }
  EventCalendars& calendars() { return events->calendars(); }
  bool logged(const std::string& text) { return game.log().contains(text); }
  // Two lookups in a row: the active calendar first, then its item for the clock's date. The word
  // "none" covers both a missing calendar and a day without an item.
  std::string itemToday() {
    const auto active = calendars().getActiveCalendarEvent();
    const auto item = active ? active->getEventItemForDate(clock.utc) : nullptr;
    return item ? item->itemId : "none";
  }
};

TEST_F(EventCalendarsTest, WalkingThroughNewYearEachDayHasItsGiftAndMissedDaysCountAsTaken) {
  bootWith(newYear());
  // The id is defined in lower case and asked for in mixed case, so the lookup has to ignore case.
  const auto cal = calendars().getCalendarEventWithId("NewYear");
  ASSERT_NE(cal, nullptr);
  const struct {
    const char* utc;
    const char* item;
  } days[] = {{"2027-12-29 11:00:00 pm", "none"},  {"2027-12-30 08:00:00 am", "gift1"},
              {"2027-12-31 11:59:00 pm", "gift2"}, {"2028-01-01 12:00:00 am", "gift3"},
              {"2028-01-02 06:00:00 pm", "gift4"}, {"2028-01-03 12:00:01 am", "none"}};
  // The rows step over both borders and the turn of the year: an hour before the start gives
  // nothing, midnight on 1 January already gives gift3, and two seconds after the end at 11:59:59
  // pm there is nothing again.
  for (const auto& day : days) {
    clock.utc = at(day.utc);
    EXPECT_EQ(itemToday(), day.item) << day.utc;
  }
  // 30 December: today's gift is still to take; on 2 January the two untaken days before count as
  // taken, whichever year they lie in.
  clock.utc = at("2027-12-30 08:00:00 am");
  const auto gift2 = cal->itemsInCalendar.itemWithKey("gift2");
  const auto gift3 = cal->itemsInCalendar.itemWithKey("gift3");
  EXPECT_TRUE(calendars().isTodaysCalendarEventItemActive());
  // A comparison by day and month alone would put 1 January before 30 December and call this gift
  // finished, so the year has to take part.
  EXPECT_FALSE(cal->isItemComplete(gift3.get(), clock.utc)) << "a January gift is not over in December";
  // Only gift1 is ever reported as taken. The later checks on gift2 and gift3 therefore rest on
  // their dates alone.
  calendars().calendarItemCompleted(*cal->getEventItemForDate(clock.utc));
  EXPECT_FALSE(calendars().isTodaysCalendarEventItemActive());
  clock.utc = at("2028-01-02 10:00:00 am");
  EXPECT_TRUE(cal->isItemComplete(gift2.get(), clock.utc));
  EXPECT_TRUE(cal->isItemComplete(gift3.get(), clock.utc));
  // Today's gift4 has not been taken and its day is not over, so it stays active while the days
  // before it are closed.
  EXPECT_TRUE(calendars().isTodaysCalendarEventItemActive());
  EXPECT_TRUE(cal->isLastEventOnCalendar(*cal->getEventItemForDate(clock.utc)));
  // The taken gift is kept with the calendar.
  bootWith(newYear());
  // Missed days are worked out from the date and are not written to the list: gift2 and gift3
  // count as complete on 2 January, yet only gift1 is stored.
  EXPECT_EQ(calendars().getCalendarEventWithId("newyear")->completedEventItemIds, std::vector<std::string>{"gift1"});
}

TEST_F(EventCalendarsTest, AMissingDayIsReportedOnceAndAReversedPeriodAlone) {
  // The count below runs over the whole log, so earlier entries have to go before the boot.
  game.log().clear();
  bootWith(calendar("gappy", "2027-03-01 12:00:00 am", "2027-03-07 11:59:59 pm") + gift("gappy", "a", "2027-03-01") +
           gift("gappy", "b", "2027-03-02") + gift("gappy", "c", "2027-03-03") + gift("gappy", "e", "2027-03-05") +
           gift("gappy", "f", "2027-03-06") + gift("gappy", "g", "2027-03-07") +
           calendar("backwards", "2027-03-07 12:00:00 am", "2027-03-01 11:59:59 pm"));
  // Six gifts cover a seven-day calendar and leave out 4 March. Each gap message must name gappy
  // and that date, so the reversed calendar, which has no items at all, may add none of its own.
  int gaps = 0;
  for (const LogEntry& entry : game.log().entries()) {
    if (entry.message.find("does not have a defined event item for date") != std::string::npos) {
      ++gaps;
      EXPECT_NE(entry.message.find("gappy"), std::string::npos);
      EXPECT_NE(entry.message.find("2027-03-04"), std::string::npos) << entry.message;
    }
  }
  EXPECT_EQ(gaps, 1);
  EXPECT_TRUE(logged("[CalendarEventMeta] Calendar event:[backwards] has a start date:["));
}

TEST_F(EventCalendarsTest, AnEventItemGroupsItsDaysAndADailyOneShowsEveryDay) {
  // Calendar items of this type take their days from a scheduled event: fair1 lasts three days,
  // fair2 one day and daily1 the whole year. The ghost item names an event that was not scheduled,
  // so it is reported as invalid.
  bootWith("defineEvent\tfair\tmap\tMap_Event_SpringFair\t1\t10\n" +
           schedule("fair1", "2027-03-02 12:00:00 am", "2027-03-04 11:59:59 pm") +
           schedule("fair2", "2027-03-06 12:00:00 am", "2027-03-06 11:59:59 pm") +
           "defineEvent\tdaily\tdailychallenge\tnone\t1\t1\n" +
           schedule("daily1", "2027-01-01 12:00:00 am", "2027-12-31 11:59:59 pm", true, "daily") +
           calendar("spring", "2027-03-01 12:00:00 am", "2027-03-07 11:59:59 pm") +
           "defineCalendarEventItem\tspring\trun\teventTimed\tfair1\tnone\n"
           "defineCalendarEventItem\tspring\tshort\teventTimed\tfair2\tnone\n"
           "defineCalendarEventItem\tspring\tdaily\teventTimed\tdaily1\tnone\n"
           "defineCalendarEventItem\tspring\tghost\teventTimed\tnofair\tnone\n");
  EXPECT_TRUE(logged("[EventsController] Defined an invalid calendar item [ghost|1] for calendar [spring]"));
  const auto spring = calendars().getCalendarEventWithId("spring");
  const auto run = spring->itemsInCalendar.itemWithKey("run");
  const struct {
    const char* day;
    CalendarDisplayType type;
  } days[] = {{"2027-03-02 06:00:00 pm", CalendarDisplayType::GroupedStart},
              {"2027-03-03 06:00:00 pm", CalendarDisplayType::GroupedMiddle},
              {"2027-03-04 06:00:00 pm", CalendarDisplayType::GroupedEnd}};
  for (const auto& day : days) EXPECT_EQ(run->GetCalendarDisplayType(at(day.day)), day.type) << day.day;
  // A one-day event starts and ends on the same date; the start wins, so it is drawn as
  // GroupedStart and not as GroupedEnd.
  EXPECT_EQ(spring->itemsInCalendar.itemWithKey("short")->GetCalendarDisplayType(at("2027-03-06 01:00:00 pm")),
            CalendarDisplayType::GroupedStart);
  const auto daily = spring->itemsInCalendar.itemWithKey("daily");
  // The daily event began on 1 January, but it has to appear on individual days of the March
  // calendar as well.
  EXPECT_TRUE(daily->isShowingOnDate(at("2027-03-01 01:00:00 am")));
  EXPECT_TRUE(daily->isShowingOnDate(at("2027-03-05 01:00:00 am")));
  // An item that spans several days is complete only when the event's last day is over: 11 pm on 4
  // March is too early, midnight on 5 March is enough.
  EXPECT_FALSE(spring->isItemComplete(run.get(), at("2027-03-04 11:00:00 pm")));
  EXPECT_TRUE(spring->isItemComplete(run.get(), at("2027-03-05 12:00:00 am")));
}

TEST_F(EventCalendarsTest, RedefiningKeepsValidItemsAndAHiddenRedefinitionWithdraws) {
  // The second gift1 moves to 31 December and goes behind gift4. Defining newyear again then moves
  // the calendar behind other, but its items have to carry over, although no gift lines follow the
  // new definition.
  bootWith(newYear() + gift("newyear", "gift1", "2027-12-31") +
           calendar("other", "2027-12-29 12:00:00 am", "2028-01-01 11:59:59 pm") + gift("other", "o1", "2027-12-29") +
           calendar("newyear", "2027-12-30 12:00:00 am", "2028-01-02 11:59:59 pm"));
  const auto cal = calendars().getCalendarEventWithId("newyear");
  ASSERT_NE(cal, nullptr);
  std::vector<std::string> ids;
  for (const auto& item : cal->getCalendarEventItems()) ids.push_back(item->itemId);
  EXPECT_EQ(ids, (std::vector<std::string>{"gift2", "gift3", "gift4", "gift1"}));
  EXPECT_EQ(calendars().allCalendarEventIds(), (std::vector<std::string>{"other", "newyear"}));
  // Both run on 31 December: the one that ends first is the active one.
  clock.utc = at("2027-12-31 10:00:00 am");
  EXPECT_EQ(calendars().getActiveCalendarEvent()->calendarId, "other");
  // The switch is read when the question is asked, so turning it off and on takes effect without
  // another boot.
  setKey("show calendar event in release", "false");
  EXPECT_EQ(calendars().getActiveCalendarEvent(), nullptr);
  setKey("show calendar event in release", "true");
  // Defining other again with its release flag off takes it out of the choice, which leaves
  // newyear, ending a day later, as the active calendar.
  run(calendar("other", "2027-12-29 12:00:00 am", "2028-01-01 11:59:59 pm", false));
  EXPECT_EQ(calendars().getActiveCalendarEvent()->calendarId, "newyear");
}

}  // namespace
}  // namespace carom
