/*
 * Checks the pure schedule builder: facts about the player, a text lookup and a number picker go
 * in, and a list of notifications with fire times comes out. The time zone is set for the process
 * and expected times are built from calendar fields, so zone changes and fixed hours can be
 * checked exactly. A TimeZone must be alive before local() or build() is called, as local times
 * are worked out in the zone then in force. The text lookup hands each key back as its own text,
 * which lets the tests recognise a notification by its key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/clock/CalendarDates.h"
#include "services/notifications/NotificationSchedule.h"

namespace carom {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The process's time zone set from a POSIX rule (no zone database needed) while it lives.
class TimeZone {
 public:
  explicit TimeZone(const char* rule) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", rule, 1);
    // The C library takes up the changed variable here; without the call, conversions could go on
    // using the old zone.
    tzset();
  }
  // A variable that was not set before is removed again rather than left behind, so later tests
  // see the environment they started with.
  ~TimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// A tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5. timegm
// ignores the process's zone, which makes these expected values independent of the TimeZone in
// force.
DateTime utc(int year, int month, int day, int hour, int minute = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  return DateTime{seconds{timegm(&fields)}};
}

// The same fields read as wall-clock time in the current zone: with "JST-9" set, 12:00 on 10 June
// becomes 03:00 UTC.
DateTime local(int year, int month, int day, int hour, int minute = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  return CalendarDates::fromLocalFields(fields);
}

// Every text the schedule asks for exists as its key, but the ones a language lacks.
NotificationSchedule::Texts textsWithout(std::vector<std::string> missing) {
  // The list is captured by value, since the returned function is called after the parameter has
  // gone.
  return [missing](std::string_view key) -> std::optional<std::string> {
    for (const std::string& gone : missing)
      if (key == gone) return std::nullopt;
    return std::string(key);
  };
}

// The lowest of every range: reminders at 11:00, the daily leaderboard at 09:00, text number 1.
int lowest(int min, int) { return min; }

// Groups fire times by text and keeps them in schedule order within a group, so at(0) is the first
// one the builder listed.
std::map<std::string, std::vector<DateTime>> byText(const std::vector<ScheduledNotification>& schedule) {
  std::map<std::string, std::vector<DateTime>> times;
  for (const ScheduledNotification& n : schedule) times[n.text].push_back(n.fireTime);
  return times;
}

TEST(NotificationSchedule, LocalTimesKeepTheirHourInTwoTimeZonesAndAcrossASummerTimeChange) {
  struct Case {
    const char* name;
    const char* zone;
    // The device's now, given as local wall-clock time in the zone.
    int year, month, day, hour;
    // Expected 1, 4 and 8 days after the date of now: 10 June gives 11, 14 and 18 June, each at
    // 11:00 local time.
    std::vector<DateTime> reminders;
    // Noon local time on the next day, so 03:00 UTC in Tokyo, 10:00 UTC in a Berlin summer and
    // 11:00 UTC in a Berlin winter.
    DateTime dailyGift;
    DateTime dailyLeaderboard;
  };
  const Case cases[] = {
      // Tokyo keeps no summer time: 22:30 on 10 June, reminders at 11:00 JST = 02:00 UTC.
      {"Tokyo, late evening", "JST-9", 2026, 6, 10, 22,
       {utc(2026, 6, 11, 2), utc(2026, 6, 14, 2), utc(2026, 6, 18, 2)}, utc(2026, 6, 11, 3), utc(2026, 6, 11, 0)},
      // Berlin moves to summer time in the night of 28 to 29 March 2026: tomorrow 11:00 is 09:00 UTC,
      // not the 10:00 UTC that midnight plus eleven hours would give.
      {"Berlin, the evening before summer time", "CET-1CEST,M3.5.0,M10.5.0/3", 2026, 3, 28, 20,
       {utc(2026, 3, 29, 9), utc(2026, 4, 1, 9), utc(2026, 4, 5, 9)}, utc(2026, 3, 29, 10), utc(2026, 3, 29, 7)},
      // Berlin back to winter time on 25 October 2026: now is summer time, every reminder winter time.
      {"Berlin, the day before winter time", "CET-1CEST,M3.5.0,M10.5.0/3", 2026, 10, 24, 9,
       {utc(2026, 10, 25, 10), utc(2026, 10, 28, 10), utc(2026, 11, 1, 10)}, utc(2026, 10, 25, 11),
       utc(2026, 10, 25, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the local() call below, which reads the zone. It is destroyed at the end of
    // each pass, so no case inherits another's rule.
    TimeZone zone(c.zone);
    NotificationFacts facts;
    facts.now = local(c.year, c.month, c.day, c.hour, 30);
    facts.reminderTexts = {"come back A", "come back B", "come back C"};
    facts.dailyGift = true;
    facts.dailyLeaderboardPrizeComplete = true;
    const auto times = byText(NotificationSchedule::build(facts, textsWithout({}), lowest));
    std::vector<DateTime> reminders;
    // at() throws when a text is absent, so a missing reminder fails the test instead of being
    // skipped.
    for (const char* text : {"come back A", "come back B", "come back C"}) reminders.push_back(times.at(text).at(0));
    EXPECT_EQ(reminders, c.reminders) << "the 13- and 22-day reminders have no text";
    EXPECT_EQ(times.at("local_notification_daily_gift_1"), std::vector<DateTime>{c.dailyGift});
    EXPECT_EQ(times.at("local_notification_daily_leaderboard_prize_1"), std::vector<DateTime>{c.dailyLeaderboard});
  }
}

// Hearts wait for missing hearts times 1200 s but at least an hour: five give 6000 s, while one
// gives 1200 s and is raised to 3600 s. The star chest and crafting share a queue with two-hour
// steps, so crafting comes at 4 h behind a chest and moves up to 2 h without one.
TEST(NotificationSchedule, DelaysTakeTheHeartFloorAndTheHourQueue) {
  TimeZone zone("JST-9");
  const DateTime now = local(2026, 6, 10, 12);
  struct Case {
    int missingHearts;
    bool starChest, crafting;
    std::optional<seconds> hearts, chest, craft;
  };
  for (const Case& c : {Case{5, true, true, seconds{6000}, hours{2}, hours{4}},
                        Case{1, false, true, seconds{3600}, std::nullopt, hours{2}},
                        Case{0, true, false, std::nullopt, hours{2}, std::nullopt}}) {
    NotificationFacts facts;
    facts.now = now;
    facts.missingHearts = c.missingHearts;
    facts.heartRegenerationSeconds = 1200.0;
    facts.starChestReady = c.starChest;
    facts.craftingReady = c.crafting;
    const auto schedule = NotificationSchedule::build(facts, textsWithout({}), lowest);
    const auto times = byText(schedule);
    // Returns nothing when the text was not scheduled, so one comparison covers both a wrong delay
    // and a notification that should be absent.
    const auto at = [&](const char* text) -> std::optional<seconds> {
      const auto found = times.find(text);
      if (found == times.end()) return std::nullopt;
      return std::chrono::duration_cast<seconds>(found->second.at(0) - now);
    };
    EXPECT_EQ(at("local_notification_hearts_full_1"), c.hearts) << c.missingHearts << " hearts missing";
    EXPECT_EQ(at("local_notification_star_chest_1"), c.chest);
    EXPECT_EQ(at("local_notification_craft_1"), c.craft);
    for (const ScheduledNotification& n : schedule) {
      const bool heart = n.text.starts_with("local_notification_hearts_full_");
      EXPECT_EQ(n.smallIcon, heart ? NotificationSchedule::kHeartIcon : NotificationSchedule::kStarIcon);
      EXPECT_EQ(n.colour, heart ? NotificationSchedule::kHeartColour : NotificationSchedule::kStarColour);
      // The lookup returns keys as texts, so the title shows up here as its key.
      EXPECT_EQ(n.title, "app_name");
    }
  }
}

TEST(NotificationSchedule, MapEventsTakeTheirStagesWhileTheyLieAhead) {
  TimeZone zone("JST-9");
  const DateTime now = local(2026, 6, 10, 12);
  // The end is 8 h away, so the notice 12 h before it already lies in the past and is dropped,
  // leaving the one 6 h before, at now + 2 h. The text for "springfair" is missing, so the
  // configuration name is tried next, without its "_2".
  NotificationMapEvent endsSoon{"springfair", "discoparty_2", now - hours{40}, now + hours{8}};
  // Runs for 102 h, so its middle falls 51 h after the start, at 09:00 on 14 June. Both of its own
  // opening texts are missing, which leads to the generic one.
  NotificationMapEvent comingUp{"harvest", "harvest_cfg", local(2026, 6, 12, 6), local(2026, 6, 16, 12)};
  // Ended an hour ago, so none of its stages may appear.
  NotificationMapEvent over{"old", "old_cfg", now - hours{100}, now - hours{1}};
  NotificationFacts facts;
  facts.now = now;
  facts.mapEvents = {endsSoon, comingUp, over};
  const auto schedule = NotificationSchedule::build(
      facts, textsWithout({"local_notification_mapevent_springfair_ending", "local_notification_mapevent_harvest_open",
                           "local_notification_mapevent_harvest_cfg_open"}),
      lowest);
  std::vector<std::pair<std::string, DateTime>> got;
  // Pairs in a vector are compared in sequence, so the order of the schedule is checked along with
  // texts and times.
  for (const ScheduledNotification& n : schedule) got.emplace_back(n.text, n.fireTime);
  const std::vector<std::pair<std::string, DateTime>> expected = {
      {"local_notification_mapevent_discoparty_ending", now + hours{2}},
      {"local_notification_mapevent_generic_open", local(2026, 6, 12, 9)},
      {"local_notification_mapevent_harvest_middle", local(2026, 6, 14, 9)},
      {"local_notification_mapevent_harvest_ending", local(2026, 6, 16, 0)},
      {"local_notification_mapevent_harvest_ending", local(2026, 6, 16, 6)},
  };
  EXPECT_EQ(got, expected) << "the ending one of an event 8 h from its end goes at end - 6 h only";
}

}  // namespace
}  // namespace carom
