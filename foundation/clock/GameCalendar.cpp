/*
 * Turns the trusted clock, the device's time zone and stored player values into date numbers,
 * cooldown answers, gift and challenge marks, and countdown texts. Daily marks are date numbers
 * compared with GetTodayInt, so they lapse when the local date changes and need no reset. Advert
 * cooldowns run on game minutes instead: stampAdvert writes the mark and advertCooldownElapsed
 * reads it back under the same key prefix. The countdown texts all end in
 * getTimeUntilTimespanEndsString. The calendar keeps no state of its own; marks live in
 * PlayerStateStore and limits come from the configuration.
 */
#include "foundation/clock/GameCalendar.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/clock/DailyChallengeAvailability.h"
#include "foundation/clock/FreeGiftFeature.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/PlayerStateStore.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/HighestLevels.h"
#include "platform/core/DeviceClock.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

using namespace std::chrono;

// Shared by parseDate and dateToStandardString, so written texts read back to the same second. The
// hours are twelve-hour ones, so the AM/PM mark has to stay: 14:05:09 is written as 02:05:09 PM.
constexpr std::string_view kStandardPattern = "yyyy-MM-dd hh:mm:ss tt";
constexpr std::string_view kSimplePattern = "yyyy-MM-dd";

EnvironmentController& config() { return EnvironmentController::instance(); }

float gameMinutes() {
  const TimeController* clock = TimeController::instance();
  return clock ? clock->elapsedGameMinutes() : 0.0f;
}

float storedFloat(std::string_view key) { return PlayerStateStore::current().playerFloatForKey(key, 0.0f); }

// Stores the trusted time and the game minutes together, but the cooldown checks here read only
// the "gametime" value. The prefix must match the one given to the check, or the cooldown never
// restarts.
void stampAdvert(std::string_view prefix) {
  PlayerStateStore& store = PlayerStateStore::current();
  store.setPlayerDateTimeForKey(std::string(prefix) + "datetime", GameCalendar::timeNow());
  store.setPlayerFloatForKey(std::string(prefix) + "gametime", gameMinutes());
}

// Device number form with digit groups: the en-US separators.
std::string groupedNumber(double value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, decimals);
  const std::size_t point = text.find('.');
  const std::size_t digitsEnd = point == std::string::npos ? text.size() : point;
  const std::size_t digitsStart = text[0] == '-' ? 1 : 0;
  // Commas go in from the right, so the positions still to be visited do not shift: 1234567
  // becomes 1234,567 and then 1,234,567. Starting after a minus sign keeps -123 from turning into
  // -,123.
  for (std::size_t at = digitsEnd; at > digitsStart + 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

// An advert with no stored mark counts from game minute zero, so its first showing waits for the
// interval too. With an interval of 5 and a mark at 12, it is ready again at 17.
bool advertCooldownElapsed(std::string_view intervalKey, std::string_view prefix) {
  return config().floatForKey(intervalKey, 0.0f) <= gameMinutes() - storedFloat(std::string(prefix) + "gametime");
}

// Local midnight starting the day of `fields`, moved by whole days and hours.
DateTime localDayStart(std::tm fields, int addDays, int addHours) {
  // The day may run past the end of the month, as 31 + 1 = 32, and is left for fromLocalFields to
  // carry over.
  fields.tm_mday += addDays;
  fields.tm_hour = addHours;
  fields.tm_min = 0;
  fields.tm_sec = 0;
  return CalendarDates::fromLocalFields(fields);
}

}  // namespace

DateTime GameCalendar::timeNow() { return TrustedTimeSource::current().UtcTime(); }

int GameCalendar::GetTodayInt() { return GetTodayInt(TimeSpan::zero()); }

// The offset moves the instant before the local date is taken, so one hour added at 23:30 gives
// tomorrow's number.
int GameCalendar::GetTodayInt(TimeSpan withOffset) {
  return CalendarDates::dateNumber(CalendarDates::localFields(timeNow() + withOffset));
}

// Reads UTC fields, unlike GetTodayInt: parsed dates are kept as written, so a text of 2025-03-14
// gives 20250314 in each time zone.
int GameCalendar::GetIntForDate(DateTime date) { return CalendarDates::dateNumber(CalendarDates::utcFields(date)); }

// The remainder drops the year: 20250314 becomes 314.
int GameCalendar::GetTodayIntWithoutYear() { return GetTodayInt() % 10000; }

int GameCalendar::GetDaysSinceEpochInt() {
  const std::tm local = CalendarDates::localFields(timeNow());
  // Local fields are placed on the time line as if they were UTC, so the count steps at local
  // midnight rather than at UTC midnight. tm_year counts from 1900 and tm_mon from zero, hence the
  // two corrections.
  const year_month_day day{std::chrono::year{local.tm_year + 1900},
                           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  const auto sinceEpoch =
      sys_days{day} - sys_days{} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
  return static_cast<int>(duration_cast<days>(sinceEpoch).count());
}

DateTime GameCalendar::notificationTimeTomorrow(int minTimeRange, int maxTimeRange) {
  // Uses the device clock, not timeNow, and adds the drawn hour to tomorrow's local midnight.
  const DateTime deviceNow = time_point_cast<TimeSpan>(DeviceClock::utcNow());
  const int hour = KuldraRandom::Range(minTimeRange, maxTimeRange);
  return localDayStart(CalendarDates::localFields(deviceNow), 1, 0) + hours{hour};
}

// Aims at tomorrow's noon even when today's is still ahead: at 01:00 the answer is normally 35
// hours.
TimeSpan GameCalendar::timeUntilLocalMiddayTomorrow() {
  const DateTime trustedNow = timeNow();
  return localDayStart(CalendarDates::localFields(trustedNow), 1, 12) - trustedNow;
}

TimeSpan GameCalendar::timeUntilMidnight(bool localTime) {
  const DateTime trustedNow = timeNow();
  if (localTime) return localDayStart(CalendarDates::localFields(trustedNow), 1, 0) - trustedNow;
  // Flooring and then adding a day gives a full 24 hours at exactly midnight UTC, not zero.
  return DateTime{floor<days>(trustedNow) + days{1}} - trustedNow;
}

// Keeps times from 9:00 to 19:00 local, both ends included, and moves others forward to the next
// 9:00: 08:00 becomes 9:00 the same day, 19:30 becomes 9:00 the next day.
DateTime GameCalendar::getNextSensibleTimeOfDay(DateTime theTime) {
  const std::tm local = CalendarDates::localFields(theTime);
  const DateTime nineToday = localDayStart(local, 0, 9);
  if (theTime < nineToday) return nineToday;
  if (theTime > localDayStart(local, 0, 19)) return localDayStart(local, 1, 9);
  return theTime;
}

DateTime GameCalendar::parseDate(std::string_view text) { return parseDate(text, kStandardPattern); }
DateTime GameCalendar::parseDateSimple(std::string_view text) { return parseDate(text, kSimplePattern); }

DateTime GameCalendar::parseDate(std::string_view text, std::string_view format) {
  if (auto parsed = CalendarDates::parseExact(text, format)) return *parsed;
  KDebug::LogError("[TimeController] Failed to parse DateTime from dateTimeString: " + std::string(text));
  return kMinDateTime;
}

std::string GameCalendar::dateToStandardString(DateTime date) { return CalendarDates::format(date, kStandardPattern); }

bool GameCalendar::interstitialCooldownHasElapsed() {
  const TimeController* clock = TimeController::instance();
  const float sessionMinutes = clock ? clock->elapsedSessionMinutes() : 0.0f;
  // The grace period is measured in session minutes and comes first, so a long-past last showing
  // cannot override it. Without a clock the session counts as zero minutes, and a positive grace
  // period blocks the advert.
  if (config().floatForKey("interstitial minutes boot grace period", 0.0f) > sessionMinutes) {
    KDebug::LogYellow(fmt::format("interstitial grace period: {:.3f}", sessionMinutes));
    return false;
  }
  const float elapsed = gameMinutes() - storedFloat("tc_interstitial_lastshown_gametime");
  KDebug::LogYellow(fmt::format("interstitial countdown: {:.3f}", elapsed));
  return config().floatForKey("interstitial minutes interval", 0.0f) <= elapsed;
}

void GameCalendar::didShowInterstitial() { stampAdvert("tc_interstitial_lastshown_"); }

bool GameCalendar::refillLifeAdCooldownHasElapsed() {
  return advertCooldownElapsed("refill life with ad minutes interval", "tc_refillad_lastshown_");
}
void GameCalendar::resetRefillLifeAdCooldown() { stampAdvert("tc_refillad_lastshown_"); }

bool GameCalendar::earnCoinsAdCooldownHasElapsed() {
  return advertCooldownElapsed("earn coins with ad minutes interval", "tc_earncoins_lastshown_");
}
void GameCalendar::resetEarnCoinsAdCooldown() { stampAdvert("tc_earncoins_lastshown_"); }

bool GameCalendar::shouldRewardFreeGift(std::string_view suffix) {
  if (!TrustedTimeSource::current().IsReady() || !FreeGiftFeature::isFreeGiftFeatureEnabled()) return false;
  PlayerStateStore& store = PlayerStateStore::current();
  const std::string kind(suffix);
  if (config().boolForKey("free gift only once daily", true)) {
    // A missing mark reads as 0, below any current date number, so the first gift is due.
    // Comparing with less-than rather than not-equal means that a local date moved back, say by a
    // change of time zone, gives no second gift.
    return store.playerIntForKey("tcgiftlastdrop_int" + kind, 0) < GetTodayInt();
  }
  // The default of year 1 makes the elapsed minutes huge, so a kind that was never given is due at
  // once.
  const DateTime lastDrop = store.playerDateTimeForKey("tcgiftlastdrop" + kind, kMinDateTime);
  const double minutesSince = duration<double, std::ratio<60>>(timeNow() - lastDrop).count();
  return minutesSince >= config().intForKey("minutes between free gifts", 180);
}

std::optional<DateTime> GameCalendar::nextFreeGiftTime(std::string_view suffix) {
  const DateTime lastDrop = PlayerStateStore::current().playerDateTimeForKey("tcgiftlastdrop" + std::string(suffix), kMinDateTime);
  // kMinDateTime is the default passed to the store, so getting it back means that no gift time
  // was stored.
  if (lastDrop == kMinDateTime) return std::nullopt;
  return lastDrop + minutes{config().intForKey("minutes between free gifts", 180)};
}

// Writes both marks, the instant and the date number, whichever rule is in force, so
// shouldRewardFreeGift stays right when the once-daily setting changes.
void GameCalendar::didRewardFreeGift(std::string_view suffix) {
  PlayerStateStore& store = PlayerStateStore::current();
  const std::string kind(suffix);
  store.setPlayerDateTimeForKey("tcgiftlastdrop" + kind, timeNow());
  store.setPlayerIntForKey("tcgiftlastdrop_int" + kind, GetTodayInt());
  store.saveState(false);
}

bool GameCalendar::shouldShowDailyChallengeMode() {
  // Without a ready time source the date number cannot be relied on, so the mode stays hidden
  // before levels are looked at.
  if (!TrustedTimeSource::current().IsReady() || !DailyChallengeAvailability::canShowDailyChallenge()) return false;
  const int highestUnlocked = HighestLevels::current().highestLevelUnlocked();
  return highestUnlocked >= config().intForKey("daily challenge after level", 0);
}

// The mode check comes first, so a challenge completed today still reads as not complete while the
// mode is unavailable.
bool GameCalendar::isTodaysDailyChallengeComplete() {
  return shouldShowDailyChallengeMode() &&
         PlayerStateStore::current().playerIntForKey("tcchalllastshown", 0) == GetTodayInt();
}

void GameCalendar::didCompleteDailyChallenge() {
  const int today = GetTodayInt();
  KDebug::LogGreen("[TimeController] TODAY: " + std::to_string(today));
  PlayerStateStore::current().setPlayerIntForKey("tcchalllastshown", today);
}

bool GameCalendar::hasEngagedWithTodaysDailyChallenge() {
  return PlayerStateStore::current().playerIntForKey("tcchalllastplayed", 0) == GetTodayInt();
}

void GameCalendar::setHasEngagedWithTodaysDailyChallenge(bool engaged) {
  if (engaged) PlayerStateStore::current().setPlayerIntForKey("tcchalllastplayed", GetTodayInt());
}

bool GameCalendar::shouldShowDailyChallengeCallOut() {
  return shouldShowDailyChallengeMode() && !hasEngagedWithTodaysDailyChallenge() && !isTodaysDailyChallengeComplete();
}

// Picks the two largest useful units. 26 hours gives 1 day and 2 hours, while 24 hours 30 minutes
// gives just 1 day, as minutes are dropped from a day upwards. Below a day, 5 hours 7 minutes
// gives 5 and 07.
std::string GameCalendar::getTimeUntilTimespanEndsString(TimeSpan span) {
  const double totalHours = duration<double, std::ratio<3600>>(span).count();
  const auto wholeDays = duration_cast<days>(span).count();
  const auto hoursPart = duration_cast<hours>(span).count() % 24;
  const auto minutesPart = duration_cast<minutes>(span).count() % 60;
  if (totalHours >= 24.0) {
    if (hoursPart != 0) {
      return LocalizedTextLookup::format("timer_format_with_days_hours", std::to_string(wholeDays),
                                         std::to_string(hoursPart));
    }
    return LocalizedTextLookup::format("timer_format_just_days", std::to_string(wholeDays));
  }
  if (hoursPart <= 0) {
    // The floor of one minute covers the last seconds and also spans that have run out: a negative
    // span has an hours part of zero or less and ends up here.
    const auto totalMinutes = std::max<long long>(1, duration_cast<minutes>(span).count());
    return LocalizedTextLookup::format("timer_format_just_minutes", std::to_string(totalMinutes));
  }
  if (minutesPart != 0) {
    return LocalizedTextLookup::format("timer_format_with_hours", std::to_string(hoursPart),
                                       fmt::format("{:02}", minutesPart));
  }
  // Reached only with a minutes part of zero, so totalHours is less than a minute above a whole
  // hour and rounds down to it.
  return LocalizedTextLookup::format("timer_format_just_hours", fmt::format("{:.0f}", totalHours));
}

std::string GameCalendar::timeTillEndOfDayString(bool isLocalTime) {
  return getTimeUntilTimespanEndsString(timeUntilMidnight(isLocalTime));
}

// secondsRemaining does not go below zero, so a finished timer reads as one minute.
std::string GameCalendar::getTimeUntilTimerEndsString(const KTimer& timer) {
  return getTimeUntilTimespanEndsString(secondsSpan(timer.secondsRemaining()));
}

std::string GameCalendar::getTimeUntilString(DateTime date) { return getTimeUntilTimespanEndsString(date - timeNow()); }

std::string GameCalendar::howLongAgo(std::string_view rawTimestamp) {
  const std::optional<DateTime> when = CalendarDates::parseGeneral(rawTimestamp);
  if (!when) {
    KDebug::LogWarning("[TimeController] Could not parse time format: " + std::string(rawTimestamp));
    return LocalizedTextLookup::stringForKey("time_ago_unknown");
  }
  return howLongAgo(timeNow() - *when);
}

std::string GameCalendar::howLongAgo(TimeSpan span) {
  const double totalHours = duration<double, std::ratio<3600>>(span).count();
  const double totalMinutes = duration<double, std::ratio<60>>(span).count();
  if (totalHours > 1.5) return LocalizedTextLookup::format("time_hours_ago", groupedNumber(totalHours, 1));
  if (totalMinutes > 1.0) return LocalizedTextLookup::format("time_minutes_ago", groupedNumber(totalMinutes, 0));
  return LocalizedTextLookup::stringForKey("time_ago_short");
}

}  // namespace carom
