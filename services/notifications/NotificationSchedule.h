#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/clock/DateTime.h"

namespace carom {

// One local notification to hand to the device's notification service.
struct ScheduledNotification {
  DateTime fireTime;
  std::string title;
  std::string text;
  std::string smallIcon;
  // 8-bit RGBA accent colour.
  std::uint32_t colour = 0;
  bool operator==(const ScheduledNotification&) const = default;
};

// A map event still running, as the schedule needs it.
struct NotificationMapEvent {
  std::string eventID;
  // The id of its level configuration (texts of "discoparty..." events are shared).
  std::string levelConfigID;
  DateTime start;
  DateTime end;
};

// The state of the game at the moment the app goes to the background, as the reminders read it.
struct NotificationFacts {
  // The device's own clock.
  DateTime now;
  int missingHearts = 0;
  double heartRegenerationSeconds = 0.0;
  // The come-back reminder texts in the order they go out (at most five are used).
  std::vector<std::string> reminderTexts;
  bool dailyGift = false;
  // When the next free gift is due; none when no free-gift notice is due.
  std::optional<DateTime> freeGiftTime;
  bool starChestReady = false;
  bool craftingReady = false;
  bool dailyLeaderboardPrizeComplete = false;
  std::vector<NotificationMapEvent> mapEvents;
  std::vector<DateTime> calendarGiftDates;
};

// The whole set of local notifications for a moment, in the order they are scheduled: map events,
// calendar gifts, hearts full, the come-back reminders, daily gift, free gift, star chest, crafting
// and the daily leaderboard. Local times of day are computed on the local calendar, so "tomorrow at
// 11:00" and "three days later" keep their wall-clock time across midnight and daylight-saving
// changes. Texts come through `Texts` (none for a key the language lacks) and every random pick
// through `Draw` (a whole number from min to max, both included).
class NotificationSchedule {
 public:
  using Texts = std::function<std::optional<std::string>(std::string_view key)>;
  using Draw = std::function<int(int min, int max)>;

  static constexpr std::uint32_t kHeartColour = 0xFB5B6AFF;
  static constexpr std::uint32_t kStarColour = 0xFFDF22FF;
  static constexpr const char* kHeartIcon = "android_notification_heart";
  static constexpr const char* kStarIcon = "android_notification_star";
  static constexpr double kMinimumHeartsDelaySeconds = 3600.0;
  static constexpr int kReminderDays[] = {0, 3, 7, 13, 22};

  static std::vector<ScheduledNotification> build(const NotificationFacts& facts, const Texts& texts, const Draw& draw);

  // The same time of day `days` later on the local calendar.
  static DateTime addLocalDays(DateTime time, int days);
  // `days` after the local day of `time`, at `hour`:00 local.
  static DateTime localDayAt(DateTime time, int days, int hour);
  // The map-event text of a stage ("open", "middle", "ending"): the event's own, its
  // configuration's, else the generic one.
  static std::optional<std::string> mapEventText(const NotificationMapEvent& event, std::string_view stage,
                                                 const Texts& texts);
};

}  // namespace carom
