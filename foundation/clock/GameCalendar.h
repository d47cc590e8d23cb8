#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/clock/DateTime.h"

namespace carom {

class KTimer;

// The game's calendar beside its clock: today's date numbers, times of day, date texts, the advert
// cooldowns in game minutes, the free-gift and daily-challenge marks, and the countdown and time-ago
// texts. Local means the device's time zone. Class-wide; main thread only.
class GameCalendar {
 public:
  GameCalendar() = delete;

  static DateTime timeNow();
  static int GetTodayInt();
  static int GetTodayInt(TimeSpan withOffset);
  static int GetIntForDate(DateTime date);
  static int GetTodayIntWithoutYear();
  static int GetDaysSinceEpochInt();
  static DateTime notificationTimeTomorrow(int minTimeRange, int maxTimeRange);
  static TimeSpan timeUntilLocalMiddayTomorrow();
  static TimeSpan timeUntilMidnight(bool localTime);
  static DateTime getNextSensibleTimeOfDay(DateTime theTime);
  static DateTime parseDate(std::string_view text);
  static DateTime parseDateSimple(std::string_view text);
  // Exact parse in the given pattern; kMinDateTime, with an error log, when it does not match.
  static DateTime parseDate(std::string_view text, std::string_view format);
  static std::string dateToStandardString(DateTime date);

  // Advert cooldowns, in game minutes.
  static bool interstitialCooldownHasElapsed();
  static void didShowInterstitial();
  static bool refillLifeAdCooldownHasElapsed();
  static void resetRefillLifeAdCooldown();
  static bool earnCoinsAdCooldownHasElapsed();
  static void resetEarnCoinsAdCooldown();

  // Free gifts; the suffix names the kind ("" or "ad_offer").
  static bool shouldRewardFreeGift(std::string_view suffix);
  static void didRewardFreeGift(std::string_view suffix);
  // When the next free gift of this kind is due under "minutes between free gifts", from the last
  // one given; none when none was given yet.
  static std::optional<DateTime> nextFreeGiftTime(std::string_view suffix);

  // The daily challenge, marked by local date numbers.
  static bool shouldShowDailyChallengeMode();
  static bool isTodaysDailyChallengeComplete();
  static void didCompleteDailyChallenge();
  static bool hasEngagedWithTodaysDailyChallenge();
  // Writing false leaves the mark as it is.
  static void setHasEngagedWithTodaysDailyChallenge(bool engaged);
  static bool shouldShowDailyChallengeCallOut();

  // Countdown and time-ago texts.
  static std::string getTimeUntilTimespanEndsString(TimeSpan span);
  static std::string timeTillEndOfDayString(bool isLocalTime);
  static std::string getTimeUntilTimerEndsString(const KTimer& timer);
  static std::string getTimeUntilString(DateTime date);
  static std::string howLongAgo(std::string_view rawTimestamp);
  static std::string howLongAgo(TimeSpan span);
};

}  // namespace carom
