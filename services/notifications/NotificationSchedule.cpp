/*
 * Turns a snapshot of the game's state into a list of dated notifications. build walks the facts
 * in a fixed order and appends to one list; it touches no device service, and texts and random
 * picks come in as functions. Because draws are taken in that same order, moving a block changes
 * which notice receives which random number.
 */
#include "services/notifications/NotificationSchedule.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "foundation/clock/CalendarDates.h"
#include "foundation/clock/GameCalendar.h"

namespace carom {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Each notice that takes an hour takes the next of 2, 4, 6, ... 60.
class HourQueue {
 public:
  hours next() {
    // Once past 60 the queue keeps returning 60, so later notices would share that hour.
    const hours taken{std::min(next_, 60)};
    next_ += 2;
    return taken;
  }

 private:
  int next_ = 2;
};

}  // namespace

DateTime NotificationSchedule::addLocalDays(DateTime time, int days) {
  std::tm fields = CalendarDates::localFields(time);
  // Counts on fromLocalFields to carry an overflowing day into the next month: 30 January plus 3
  // is passed as day 33, meaning 2 February.
  fields.tm_mday += days;
  return CalendarDates::fromLocalFields(fields);
}

DateTime NotificationSchedule::localDayAt(DateTime time, int days, int hour) {
  std::tm fields = CalendarDates::localFields(time);
  fields.tm_mday += days;
  fields.tm_hour = hour;
  fields.tm_min = 0;
  fields.tm_sec = 0;
  return CalendarDates::fromLocalFields(fields);
}

std::optional<std::string> NotificationSchedule::mapEventText(const NotificationMapEvent& event,
                                                              std::string_view stage, const Texts& texts) {
  const std::string suffix = "_" + std::string(stage);
  // rfind from position 0 is a prefix test, so "discoparty_2" uses the shared "discoparty" texts.
  // The loop below returns the first key that has a text.
  const std::string base = event.levelConfigID.rfind("discoparty", 0) == 0 ? "discoparty" : event.levelConfigID;
  for (const std::string& id : {event.eventID, base, std::string("generic")}) {
    if (auto text = texts("local_notification_mapevent_" + id + suffix)) return text;
  }
  return std::nullopt;
}

std::vector<ScheduledNotification> NotificationSchedule::build(const NotificationFacts& facts, const Texts& texts,
                                                               const Draw& draw) {
  std::vector<ScheduledNotification> out;
  const std::string title = texts("app_name").value_or("app_name");
  // A missing text falls back to the key itself here, while addText drops the notification
  // altogether.
  const auto add = [&](DateTime when, const std::string& key, const char* icon, std::uint32_t colour) {
    out.push_back({when, title, texts(key).value_or(key), icon, colour});
  };
  const auto addText = [&](DateTime when, std::optional<std::string> text) {
    if (text) out.push_back({when, title, *text, kStarIcon, kStarColour});
  };
  const auto numbered = [&](const char* prefix, int count) { return prefix + std::to_string(draw(1, count)); };

  for (const NotificationMapEvent& event : facts.mapEvents) {
    // An event that has already started gets no opening notice but can still get the later ones.
    if (event.start > facts.now)
      addText(GameCalendar::getNextSensibleTimeOfDay(event.start), mapEventText(event, "open", texts));
    const DateTime middle = event.start + (event.end - event.start) / 2;
    const DateTime sensibleMiddle = GameCalendar::getNextSensibleTimeOfDay(middle);
    // The check is made on the adjusted time, the one that would really fire, not on the bare
    // midpoint.
    if (sensibleMiddle > facts.now) addText(sensibleMiddle, mapEventText(event, "middle", texts));
    // Each warning is tested by itself: with 8 hours left the 12-hour one has passed and only the
    // 6-hour one is added. These times are not moved to a sensible hour.
    for (const hours before : {hours{12}, hours{6}}) {
      if (event.end - before > facts.now) addText(event.end - before, mapEventText(event, "ending", texts));
    }
  }
  for (const DateTime gift : facts.calendarGiftDates) {
    if (gift > facts.now)
      add(GameCalendar::getNextSensibleTimeOfDay(gift), numbered("local_notification_calendar_gift_", 3), kStarIcon,
          kStarColour);
  }
  if (facts.missingHearts > 0) {
    // Three missing hearts at 1800 seconds give 5400; one gives 1800, which is raised to the 3600
    // minimum.
    const double delay =
        std::max(facts.heartRegenerationSeconds * facts.missingHearts, kMinimumHeartsDelaySeconds);
    add(facts.now + seconds{static_cast<long long>(delay)}, numbered("local_notification_hearts_full_", 2), kHeartIcon,
        kHeartColour);
  }
  if (!facts.reminderTexts.empty()) {
    // The hour is drawn once, so all reminders share it. Day offsets count from tomorrow: 0, 3 and
    // 7 fall 1, 4 and 8 days from now.
    const DateTime first = localDayAt(facts.now, 1, draw(11, 16));
    const std::size_t count = std::min(facts.reminderTexts.size(), std::size(kReminderDays));
    for (std::size_t i = 0; i < count; ++i)
      addText(addLocalDays(first, kReminderDays[i]), facts.reminderTexts[i]);
  }
  if (facts.dailyGift)
    add(localDayAt(facts.now, 1, 12), numbered("local_notification_daily_gift_", 3), kStarIcon, kStarColour);
  if (facts.freeGiftTime) add(*facts.freeGiftTime, "local_notification_daily_gift_3", kStarIcon, kStarColour);
  // Hours are taken only by notices that go out: star chest and crafting together get 2 and 4
  // hours, crafting alone gets 2.
  HourQueue hourQueue;
  if (facts.starChestReady) add(facts.now + hourQueue.next(), "local_notification_star_chest_1", kStarIcon, kStarColour);
  if (facts.craftingReady)
    add(facts.now + hourQueue.next(), numbered("local_notification_craft_", 3), kStarIcon, kStarColour);
  if (facts.dailyLeaderboardPrizeComplete)
    add(localDayAt(facts.now, 1, draw(9, 16)), "local_notification_daily_leaderboard_prize_1", kStarIcon, kStarColour);
  return out;
}

}  // namespace carom
