#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"

namespace carom {

class KTimer;

// The game clock: advances every started timer after each frame's other work, keeps the game, real,
// play-session and in-level totals, stamps the time into the game-state store every 15 s (the first
// time 45 s after boot), and when the app returns measures the absence: a rewound clock is flagged
// and simulates nothing, otherwise the absence is fed to the timers in growing steps. One per scene,
// in the boot chain, with its own shared instance. The calendar functions other parts of the game
// call on the clock are GameCalendar's. Main thread only.
class TimeController : public BootableComponent {
 public:
  static constexpr const char* TimeShenanigansKey = "time_clshen";
  static constexpr const char* DateTimeCulture = "en-US";

  // The clock of the scene, searched for when none is held; none (with an error log) when the scene
  // has no clock.
  static TimeController* instance();

  void bootstrap(BootCompletion complete) override;
  void bootstrapDidComplete(BootCompletion completion) override;

  // Not owned: the owner ends its timer before destroying it.
  static void startTimer(KTimer* theTimer);
  static void endTimer(KTimer* theTimer);
  // Drops a timer that is going away from the held clock's list, without searching or logging.
  static void forgetTimer(const KTimer* theTimer);
  void incrementAllTimers(float seconds);
  void incrementAllTimers(int hours, int minutes, int seconds);

  void saveTimeStamps();
  void prepareForPause() { saveTimeStamps(); }
  // Called by the pause broadcaster after trusted time has checked itself.
  void appDidReturnFromPause();

  void whileYouWereAway(TimeSpan timeAway);
  void startAwaySimulation(float totalSeconds);
  void incrementAwayTime(float secondsAway);
  void resetSessionStats();

  long long elapsedRealSeconds() const;
  long long elapsedGameSeconds() const;
  // Seconds of the current (or last) level, counted from its "LevelDidReset".
  long long elapsedLevelSeconds() const;
  float elapsedRealMinutes() const { return static_cast<float>(totalElapsedRealTime / 60.0); }
  float elapsedGameMinutes() const { return static_cast<float>(totalElapsedGameTime / 60.0); }
  float elapsedSessionMinutes() const { return static_cast<float>(totalElapsedSessionTime / 60.0); }

  static void setTimeToNormal();
  static void fastForwardTime();
  static bool isFastForwardActive();
  // Stored in the invariant number form, so every device reads it back the same.
  static void setNormalTimeScale(float scale);

  void cloudTimeHasBeenMessedWith();

  // Raised once per simulated absence longer than "special offer duration seconds"; the special
  // offers clear their purchase flag on it.
  static Signal<>& awayLongerThanSpecialOffer();

  // The calendar operations the game asks of its clock, answered by GameCalendar.
  static DateTime timeNow() { return GameCalendar::timeNow(); }
  static int GetTodayInt() { return GameCalendar::GetTodayInt(); }
  static int GetTodayInt(TimeSpan withOffset) { return GameCalendar::GetTodayInt(withOffset); }
  static int GetTodayIntWithoutYear() { return GameCalendar::GetTodayIntWithoutYear(); }
  static int GetDaysSinceEpochInt() { return GameCalendar::GetDaysSinceEpochInt(); }
  static DateTime notificationTimeTomorrow(int minTimeRange, int maxTimeRange) {
    return GameCalendar::notificationTimeTomorrow(minTimeRange, maxTimeRange);
  }
  static TimeSpan timeUntilLocalMiddayTomorrow() { return GameCalendar::timeUntilLocalMiddayTomorrow(); }
  static DateTime getNextSensibleTimeOfDay(DateTime theTime) { return GameCalendar::getNextSensibleTimeOfDay(theTime); }
  static DateTime parseDate(std::string_view text) { return GameCalendar::parseDate(text); }
  static DateTime parseDate(std::string_view text, std::string_view format) {
    return GameCalendar::parseDate(text, format);
  }
  static bool interstitialCooldownHasElapsed() { return GameCalendar::interstitialCooldownHasElapsed(); }
  static void didShowInterstitial() { GameCalendar::didShowInterstitial(); }
  static void resetInterstitialCooldown() { GameCalendar::didShowInterstitial(); }
  static bool refillLifeAdCooldownHasElapsed() { return GameCalendar::refillLifeAdCooldownHasElapsed(); }
  static void resetRefillLifeAdCooldown() { GameCalendar::resetRefillLifeAdCooldown(); }
  static bool earnCoinsAdCooldownHasElapsed() { return GameCalendar::earnCoinsAdCooldownHasElapsed(); }
  static void resetEarnCoinsAdCooldown() { GameCalendar::resetEarnCoinsAdCooldown(); }
  static bool shouldRewardFreeGift(std::string_view suffix) { return GameCalendar::shouldRewardFreeGift(suffix); }
  static void didRewardFreeGift(std::string_view suffix) { GameCalendar::didRewardFreeGift(suffix); }
  static bool shouldShowDailyChallengeMode() { return GameCalendar::shouldShowDailyChallengeMode(); }
  static bool isTodaysDailyChallengeComplete() { return GameCalendar::isTodaysDailyChallengeComplete(); }
  static void didCompleteDailyChallenge() { GameCalendar::didCompleteDailyChallenge(); }
  static bool hasEngagedWithTodaysDailyChallenge() { return GameCalendar::hasEngagedWithTodaysDailyChallenge(); }
  static bool shouldShowDailyChallengeCallOut() { return GameCalendar::shouldShowDailyChallengeCallOut(); }
  static std::string getTimeUntilTimespanEndsString(TimeSpan span) {
    return GameCalendar::getTimeUntilTimespanEndsString(span);
  }
  static std::string timeTillEndOfDayString(bool isLocalTime) {
    return GameCalendar::timeTillEndOfDayString(isLocalTime);
  }
  static std::string getTimeUntilTimerEndsString(const KTimer& timer) {
    return GameCalendar::getTimeUntilTimerEndsString(timer);
  }
  static std::string getTimeUntilString(DateTime date) { return GameCalendar::getTimeUntilString(date); }
  static std::string howLongAgo(std::string_view rawTimestamp) { return GameCalendar::howLongAgo(rawTimestamp); }
  static std::string howLongAgo(TimeSpan span) { return GameCalendar::howLongAgo(span); }

  std::vector<KTimer*> allTimers;
  double totalElapsedGameTime = 0.0;
  double totalElapsedRealTime = 0.0;
  double totalElapsedSessionTime = 0.0;
  double totalElapsedLevelTime = 0.0;
  bool isTimingLevel = false;
  bool doIncrement = false;
  float timestampCountdown = 45.0f;
  DateTime now{};
  TimeSpan timeAway{0};

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void storeShenanigans(bool detected);

  std::optional<TrustedTimeSource::HandlerId> manipulatedHandler;
  std::vector<NotificationSubscription> observers_;

  static inline Ref<TimeController> sharedInstance;
};

}  // namespace carom
