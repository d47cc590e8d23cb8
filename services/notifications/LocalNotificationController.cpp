/*
 * Carries the player's answer about reminders from the permission panel to the device's
 * notification service. The stored flags and prompt date are loaded by bootstrap, which also
 * subscribes to pauses; the panel's answers come back through notificationPermissionWasGiven and
 * userDeclined, which save at once. After a yes, each pause gathers facts from the neighbours, the
 * level catalogue and the environment switches, lets NotificationSchedule turn them into a list,
 * and hands that list to the service. saveState and bootstrap share one list layout and must
 * change together.
 */
#include "services/notifications/LocalNotificationController.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/DeviceClock.h"
#include "platform/services/LocalNotificationService.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/notifications/NotificationNeighbours.h"
#include "services/notifications/NotificationSchedule.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Bit positions in the saved flag word; renumbering them would misread answers already stored on
// devices.
constexpr int kDeclinedBit = 0;
constexpr int kAgreedBit = 1;
// The channel's id is the app's identifier.
constexpr const char* kAppIdentifier = "com.carom.game";

// std::tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes year
// 2025, month 1.
StateDateTime localNow() {
  const std::tm fields = DeviceClock::localFields(DeviceClock::utcNow());
  return StateDateText::make(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                             fields.tm_sec);
}

// A missing key gives nullopt instead of some fallback text; reminderTexts needs that to find the
// end of a numbered series.
std::optional<std::string> textInTable(std::string_view key) {
  const LocalizationController* texts = LocalizationController::instance();
  if (texts == nullptr || !texts->keyExists(key)) return std::nullopt;
  return LocalizationController::stringForKey(key);
}

// The search resumes behind the inserted value, so a value that itself contains the placeholder
// can't be replaced again in an endless loop.
void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// Both ends are included, hence the added one: draw(1, 3) calls Range(1, 4).
int draw(int min, int max) { return KuldraRandom::Range(min, max + 1); }

}  // namespace

void LocalNotificationController::bootstrap() {
  GameStateList list(kStateKey);
  // Values are read by position, flags first and date second, as saveState pushes them. With
  // nothing stored the default of 0 leaves both answers unset.
  GameStateFlags flags(list.nextInt(0));
  userDeclinedPermission = flags.flagIsSet(kDeclinedBit);
  userAgreedToNotifications = flags.flagIsSet(kAgreedBit);
  lastPromptedDate = list.nextDate(StateDateTime{});
  // The flag keeps a second bootstrap from registering twice, and tells onDestroy whether there is
  // anything to undo.
  if (!registeredForPauses_) {
    ApplicationPauseController::registerForPauses(this);
    registeredForPauses_ = true;
  }
}

void LocalNotificationController::onDestroy() {
  if (registeredForPauses_) ApplicationPauseController::deregisterForPauses(this);
}

// Rewrites the whole list, so both values are pushed even when only one of them changed.
void LocalNotificationController::saveState() {
  GameStateFlags flags(0);
  flags.setFlag(kDeclinedBit, userDeclinedPermission);
  flags.setFlag(kAgreedBit, userAgreedToNotifications);
  GameStateList list(kStateKey);
  list.reset();
  list.pushState(flags.intValue());
  list.pushState(lastPromptedDate);
  list.save(false);
}

// A given answer rules the panel out for good, and a waiting map callout goes first. The elapsed
// time must exceed the minimum: with 24 hours configured, exactly 24 hours after the last prompt
// is still too early.
bool LocalNotificationController::canShowPermissionPanel() const {
  if (userDeclinedPermission || userAgreedToNotifications) return false;
  if (NotificationNeighbours::current().mapCalloutPending()) return false;
  const double minimum = EnvironmentController::instance().doubleForKey(kMinimumHoursKey, 0.0);
  // The 3600-second ratio makes count() a fractional number of hours, so 90 minutes reads as 1.5.
  const std::chrono::duration<double, std::ratio<3600>> since = localNow() - lastPromptedDate;
  return since.count() > minimum;
}

// The completion is run at once when the panel may not show; otherwise it travels with the panel,
// which runs it after moving out.
void LocalNotificationController::tryShowPermissionPanel(Action completion) {
  KDebug::Log("tryShowPermissionPanel");
  if (!canShowPermissionPanel()) {
    if (completion) completion();
    return;
  }
  MenuController::showUI(kPanelName, std::move(completion));
  // The date is saved on showing, not on answering, so choosing later needs no save of its own and
  // still starts the waiting time.
  lastPromptedDate = localNow();
  saveState();
}

// Only records the answer; the first schedule is built at the next pause. Analytics may be absent,
// and the answer is saved before it is told.
void LocalNotificationController::notificationPermissionWasGiven() {
  userAgreedToNotifications = true;
  saveState();
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventPlayerEnabledNotifications();
}

void LocalNotificationController::userDeclined() {
  userDeclinedPermission = true;
  saveState();
}

void LocalNotificationController::prepareForPause() {
  if (userAgreedToNotifications) registerNotifications();
}

std::vector<std::string> LocalNotificationController::reminderTexts() const {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return {};
  const int highest = levels->highestLevelUnlocked(std::nullopt);
  // Capped at the highest level the catalogue offers: with 120 unlocked and 100 available, "<1>"
  // becomes 120 and "<2>" becomes 100.
  const std::string available = std::to_string(std::min(highest, levels->highestAvailableLevel(std::nullopt)));
  const auto list = [&](const std::string& prefix) {
    std::vector<std::string> texts;
    // Texts are numbered from 1 and the first gap ends the series, so keys 1, 2 and 4 yield two
    // texts.
    for (int n = 1;; ++n) {
      std::optional<std::string> text = textInTable(prefix + std::to_string(n));
      if (!text) break;
      replaceAll(*text, "<1>", std::to_string(highest));
      replaceAll(*text, "<2>", available);
      texts.push_back(*text);
    }
    // Fisher-Yates shuffle from the back: with three texts, slot 2 swaps with one of 0 to 2, then
    // slot 1 with one of 0 to 1.
    for (std::size_t i = texts.size(); i > 1; --i)
      std::swap(texts[i - 1], texts[static_cast<std::size_t>(draw(0, static_cast<int>(i) - 1))]);
    return texts;
  };
  std::vector<std::string> texts;
  if (const auto world = levels->currentWorld(); world && !world->worldID.empty())
    texts = list("local_notification_" + world->worldID + "_");
  const std::vector<std::string> generic = list("local_notification_generic_");
  // World texts stay ahead of the generic ones. The schedule uses at most five, so three world
  // texts leave room for two generic ones.
  texts.insert(texts.end(), generic.begin(), generic.end());
  return texts;
}

void LocalNotificationController::registerNotifications() {
  LevelController* levels = LevelController::instance();
  // Leaving before cancelAll keeps the earlier schedule in place when the new one can't be built.
  if (levels == nullptr || LocalizationController::instance() == nullptr) return;
  LocalNotificationService& service = LocalNotificationService::shared();
  // Clearing first stops each pause from adding a second copy of the notifications set at the
  // previous one.
  service.cancelAll();
  NotificationNeighbours& neighbours = NotificationNeighbours::current();
  NotificationFacts facts;
  facts.now = std::chrono::time_point_cast<TimeSpan>(DeviceClock::utcNow());
  facts.missingHearts = neighbours.missingHearts();
  facts.heartRegenerationSeconds = neighbours.heartRegenerationSeconds();
  facts.reminderTexts = reminderTexts();
  EnvironmentController& environment = EnvironmentController::instance();
  facts.dailyGift = neighbours.dailyGiftDue() && environment.boolForKey("enableDailyGiftNotification", true);
  if (environment.boolForKey("enableFreeGiftNotification", true)) facts.freeGiftTime = neighbours.freeGiftTime();
  facts.starChestReady =
      levels->hasEnoughStarsToOpenChest() && environment.boolForKey("enableStarChestFullNotification", true);
  facts.craftingReady = neighbours.craftingReady() && environment.boolForKey("enableCraftingAvailableNotification", true);
  facts.dailyLeaderboardPrizeComplete = neighbours.dailyLeaderboardPrizeComplete();
  if (environment.boolForKey("enableEventNotifications", true)) facts.mapEvents = neighbours.mapEvents();
  facts.calendarGiftDates = neighbours.calendarGiftDates();
  const std::vector<ScheduledNotification> schedule = NotificationSchedule::build(facts, textInTable, draw);
  // The channel is registered only once there is something to send, and before the loop, whose
  // notifications name it by its id.
  if (!service.hasChannel() && !schedule.empty()) {
    service.registerChannel({kAppIdentifier, LocalizationController::stringForKey("app_name").value_or("Carom"),
                             kChannelDescription});
  }
  for (const ScheduledNotification& n : schedule) {
    service.schedule({std::chrono::time_point_cast<std::chrono::system_clock::duration>(n.fireTime), kAppIdentifier,
                      n.title, n.text, n.smallIcon, kLargeIcon, n.colour});
  }
}

}  // namespace carom
