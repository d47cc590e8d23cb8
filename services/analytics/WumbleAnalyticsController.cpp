/*
 * Builds the game's analytics events and sends them through the base controller. Nearly every
 * method follows one path: beginEvent checks readiness and prepares the shared record
 * analyticsDictCache, the method fills in its fields, and send passes the record on under the
 * event's name. Since all events share that record, one must be sent before the next is begun.
 * Minor interface events are instead counted in nonCriticals and sent together. bootstrap connects
 * the controller to notifications and to the quit signal, and some level and onboarding events
 * also go to the attribution service.
 */
#include "services/analytics/WumbleAnalyticsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "services/analytics/AnalyticsGameValues.h"
#include "services/analytics/AnalyticsReadings.h"
#include "services/analytics/AppOpenCounters.h"
#include "services/analytics/PurchaseReceipt.h"
#include "services/attribution/TenjinController.h"

namespace carom {
namespace {

using Values = AnalyticsGameValues;

constexpr const char* kLog = "[WumbleAnalyticsController] ";
constexpr int kMaxTimeInLevel = 600;

EnvironmentController& env() { return EnvironmentController::instance(); }

std::string appVersion() { return env().stringForKey("bundleversion"); }

// Progress the attribution service hears of: main-map levels (an empty map id or "main").
bool attributesMainMapLevel(int levelNumber, std::string_view mapID) {
  // Level 0 counts and negative numbers do not. The map name is compared without regard to case,
  // so "Main" passes too.
  return levelNumber >= 0 && (mapID.empty() || AsciiCase::equal(mapID, "main"));
}

// Rounds to one decimal. nearbyint follows the current rounding mode, by default halves to even:
// 1.25 becomes 12.5, then 12, then 1.2.
float tenths(float seconds) { return std::nearbyint(seconds * 10.0f) / 10.0f; }

std::int32_t intOrZero(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "250" gives 250, while "250x", an empty text and an
  // overflowing number all give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void eraseAll(std::string& text, std::string_view part) {
  // An empty part would be found at every position and erase nothing, so the loop below would
  // never end.
  if (part.empty()) return;
  // The search resumes where the piece was cut out, so a match formed across the cut stays:
  // removing "ab" from "aabb" leaves "ab".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

std::string extendedInventory() {
  const AnalyticsReadings& readings = AnalyticsReadings::shared();
  // A reading may be unset, for instance after DirectorAnalytics is destroyed; its half is then
  // empty. The comma is written regardless, so with neither reading the result is ",".
  const std::string powerups = readings.powerupInventorySummary ? readings.powerupInventorySummary() : "";
  const std::string crafting = readings.craftingInventorySummary ? readings.craftingInventorySummary() : "";
  return powerups + "," + crafting;
}

std::int32_t timeInLevel() {
  const TimeController* clock = findObjectOfType<TimeController>();
  const long long seconds = clock ? clock->elapsedLevelSeconds() : 0;
  // Clamping before the cast keeps the 64-bit count within int: 4000 seconds becomes 600 and a
  // negative count becomes 0. Without a clock the time is 0.
  return AnalyticsController::roundTime(static_cast<int>(std::clamp<long long>(seconds, 0, kMaxTimeInLevel)),
                                        kMaxTimeInLevel);
}

}  // namespace

// Answers the held controller, or searches the scene and keeps what it finds. It can answer null,
// so callers must check; nothing is remembered about a failed search, and the next call searches
// and logs again.
WumbleAnalyticsController* WumbleAnalyticsController::instance() {
  if (WumbleAnalyticsController* held = shared_.get()) return held;
  WumbleAnalyticsController* found = findObjectOfType<WumbleAnalyticsController>();
  if (found == nullptr) {
    KDebug::LogError(std::string(kLog) +
                     "Could not locate an AnalyticsController object. You have to have exactly one "
                     "WumbleAnalyticsController in the scene.");
    return nullptr;
  }
  shared_ = Ref<WumbleAnalyticsController>(found);
  return found;
}

void WumbleAnalyticsController::awake() {
  // A controller already held keeps its place, so a later one waking up does not take over as the
  // shared instance.
  if (!shared_) shared_ = Ref<WumbleAnalyticsController>(this);
}

// The base class boots first, because the install event below goes through the same ready check as
// any other event.
void WumbleAnalyticsController::bootstrap(BootCompletion completion) {
  AnalyticsController::bootstrap(std::move(completion));
  // A count of zero, or none stored, is taken as a new installation.
  if (Preferences::device().getInt(OPEN_COUNT_KEY, 0) == 0) logEventGameInstalled();
  // Decided once, at boot: if sending is off now, neither notification is subscribed to here, even
  // if it is turned on later.
  if (sendAnalytics()) {
    auto& bus = NotificationServer::instance();
    observers_.push_back(bus.subscribe(gameObject(), "NativeShareDidComplete",
                                       NotificationServer::SimpleAction([this] { logEventSocialShare(); })));
    auto corruptSaves = [this](const std::any& payload) {
      // The bus carries untyped payloads. payloadAs answers null when this one is not a
      // std::int32_t count, and the mismatch is logged instead of sent.
      if (const auto* count = NotificationServer::payloadAs<std::int32_t>(payload, kLog)) {
        logCorruptSavesFound(*count);
      } else {
        KDebug::LogError(std::string(kLog) + "Failed to log corrupt saves: the payload is not a count");
      }
    };
    observers_.push_back(bus.subscribe(gameObject(), "CorruptSavesFound", NotificationServer::Action(corruptSaves)));
  }
  // Zero means not connected. The test keeps a second bootstrap from connecting again, which would
  // log the closing of the app twice.
  if (quitConnection_ == 0) quitConnection_ = Application::quitting().connect([this] { appDidQuit(); });
  checkForCompoundLevelID();
}

void WumbleAnalyticsController::onDestroy() {
  // The quit callback holds a bare pointer to this object, so it must be disconnected before the
  // object goes. Resetting the number to 0 lets a later bootstrap connect again.
  if (quitConnection_ != 0) Application::quitting().disconnect(quitConnection_);
  quitConnection_ = 0;
}

void WumbleAnalyticsController::onApplicationPause(bool paused) {
  if (!sendAnalytics()) return;
  if (paused) {
    logEventAppBackground();
    // Pending counts are sent on the way to the background because a paused app may be ended
    // without returning. They have to precede the flush below to be part of it.
    sendNonCriticalEvents();
  } else {
    logEventAppResume();
  }
  flushEvents();
}

void WumbleAnalyticsController::appDidQuit() {
  if (!sendAnalytics()) return;
  logEventAppClosed();
  // Comes after the closing event so that the flush covers it before the process ends.
  flushEvents();
}

// Opens every event that uses it. On false the caller must return without touching the record; on
// true the record is ready for its fields, and a send should follow before any other event begins.
bool WumbleAnalyticsController::beginEvent() {
  if (!ready()) return false;
  initialiseAnalyticsDict();
  return true;
}

bool WumbleAnalyticsController::send(const char* eventName) { return logEvent(eventName, analyticsDictCache, true); }

// The whole path for events whose only fields are those setBalances writes; the optional flag is
// handed on to it unchanged.
void WumbleAnalyticsController::sendBalances(const char* eventName, bool optional) {
  if (!beginEvent()) return;
  Values::setBalances(analyticsDictCache, optional);
  send(eventName);
}

// Serves events made of one text and the open count. The key names the text's field, such as
// "game_id" for a cross promotion or "tutorial_id" for a tutorial.
void WumbleAnalyticsController::sendTextWithOpenCount(const char* eventName, const char* key, std::string_view text) {
  if (!beginEvent()) return;
  analyticsDictCache.setText(key, text);
  analyticsDictCache.setInt("open_count", Values::openCount());
  send(eventName);
}

void WumbleAnalyticsController::checkForCompoundLevelID() {
  EnvironmentController& config = env();
  bool wanted = config.boolForKey("use compound level ID in analytics", false);
  // The second setting only narrows the first. With both on, the compound id is used just where
  // the debug buttons are on; with the first off, the second has no effect.
  if (wanted && config.boolForKey("use compound level ID in analytics devbuild only", false)) {
    wanted = DebugButtons::areOn();
  }
  // Written back as an environment value under a different key from the two read above. When not
  // wanted, nothing is written, so a value already there stays.
  if (wanted) config.addEnvironmentValueForKey("YES", "analytics use compound levelID");
}

// App lifetime.

void WumbleAnalyticsController::logEventGameInstalled() {
  if (!beginEvent()) return;
  analyticsDictCache.setText("app_version", appVersion());
  send(Event::GAME_INSTALL);
}

void WumbleAnalyticsController::logEventAppOpened() {
  if (!beginEvent()) return;
  // Both counters are raised after the ready check, so an open that cannot be reported is not
  // counted here either. They come before the fields are set so that the event includes the
  // present open.
  const std::int32_t lastSevenDays = AppOpenCounters::countOpenToday(TimeController::GetDaysSinceEpochInt());
  const std::int32_t openCount = AppOpenCounters::countOpen();
  AnalyticsRecord& record = analyticsDictCache;
  record.setBool("ios_data_is_dodgy", isDataDodgy());
  record.setText("language", Preferences::device().getString("KULDRA_PLAYER_LANGUAGE", ""));
  record.setInt("open_count", openCount);
  record.setInt("times_opened_last_7_days", lastSevenDays);
  record.setText("app_version", appVersion());
  // Time since start-up stands for the load time, so the value depends on how soon after launch
  // this method is called.
  record.setFloat("load_time", AppOpenCounters::loadTime(Time::realtimeSinceStartup()));
  Values::setBalances(record);
  send(Event::APP_OPEN);
}

void WumbleAnalyticsController::logEventAppClosed() { sendBalances(Event::APP_CLOSED, true); }

void WumbleAnalyticsController::logEventAppBackground() { sendBalances(Event::APP_BACKGROUND); }

void WumbleAnalyticsController::logEventAppResume() { sendBalances(Event::APP_RESUME); }

void WumbleAnalyticsController::logEventAppNeedsUpdate() { sendBalances(Event::APP_NEEDS_UPDATE, true); }

void WumbleAnalyticsController::logEventAppNeedsUpdateDidPress() { sendBalances(Event::APP_NEEDS_UPDATE_PRESSED, true); }

void WumbleAnalyticsController::logEventCrossPromotion(std::string_view gameID) {
  sendTextWithOpenCount(Event::CROSS_PROMOTION, "game_id", gameID);
}

void WumbleAnalyticsController::logEventLanguageUpdated(std::string_view language) {
  sendTextWithOpenCount(Event::LANGUAGE_UPDATED, "language", language);
}

void WumbleAnalyticsController::logCorruptSavesFound(int corruptSavesFound) {
  if (!beginEvent()) return;
  analyticsDictCache.setInt("corrupt_saves_found", corruptSavesFound);
  analyticsDictCache.setInt("open_count", Values::openCount());
  send(Event::CORRUPT_SAVE);
}

// Economy.

void WumbleAnalyticsController::logEventConsumableAcquired(std::string_view itemID, int amount, int balance,
                                                           bool hardCurrency, std::string_view source) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setText("item_id", itemID);
  record.setBool("hard_currency", hardCurrency);
  record.setText("source", source);
  record.setInt("amount", amount);
  // The balance goes out as the caller gave it, whereas sendItemAcquired works its balances back
  // to the time before the purchase.
  record.setInt("balance", balance);
  send(Event::CONSUMABLE_ACQUIRED);
}

void WumbleAnalyticsController::logEventConsumableSpent(std::string_view itemID, int amount, int balance) {
  if (!beginEvent()) return;
  analyticsDictCache.setText("itemID", itemID);
  analyticsDictCache.setInt("amount", amount);
  analyticsDictCache.setInt("balance", balance);
  send(Event::CONSUMABLE_SPENT);
}

void WumbleAnalyticsController::sendItemAcquired(const char* eventName, std::string_view itemID, int amountAcquired,
                                                 int amountTotal, int coinCost, std::string_view source) {
  // Shared by powerups and other items, which differ only in the event name. Returning here leaves
  // the record alone when the controller is not ready.
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setText("source", source);
  record.setInt("item_amount", amountAcquired);
  // Reports the stock before the grant, so amountTotal must already include it: a total of 5 after
  // gaining 2 gives 3.
  record.setInt("item_balance", amountTotal - amountAcquired);
  // Adds the price back to get the coins held before paying: 400 now and a cost of 100 give 500.
  // This relies on the wallet having been charged before the call; a free item has cost 0 and
  // changes nothing.
  record.setInt("coin_balance", Values::coinBalance().value_or(0) + coinCost);
  // A balance that cannot be read is reported as 0, which looks the same in the event as a true
  // zero.
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  record.setText("level_id", Values::currentLevelID());
  record.setText("item_id", itemID);
  record.setInt("cost", coinCost);
  send(eventName);
}

void WumbleAnalyticsController::logEventPowerupAcquired(std::string_view itemID, int amountAcquired, int amountTotal,
                                                        int coinCost, std::string_view source) {
  sendItemAcquired(Event::POWERUP_ACQUIRED, itemID, amountAcquired, amountTotal, coinCost, source);
}

void WumbleAnalyticsController::logEventItemAcquired(std::string_view itemID, int amountAcquired, int amountTotal,
                                                     int coinCost, std::string_view source) {
  sendItemAcquired(Event::ITEM_ACQUIRED, itemID, amountAcquired, amountTotal, coinCost, source);
}

// Powerups report how far the level's objective had come; other items do not.
void WumbleAnalyticsController::sendItemUsed(const char* eventName, std::string_view itemID, int amountUsed,
                                             int amountTotal, bool withObjective) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setInt("item_amount", amountUsed);
  // Reports the stock before the use, so amountTotal must be what remains: 1 used with 4 left
  // gives 5.
  record.setInt("item_balance", amountUsed + amountTotal);
  record.setInt("coin_balance", Values::coinBalance().value_or(0));
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  record.setText("level_id", Values::currentLevelID());
  record.setText("item_id", itemID);
  if (withObjective) record.setFloat("pct_objective", Values::objectiveFraction());
  send(eventName);
}

void WumbleAnalyticsController::logEventPowerupUsed(std::string_view itemID, int amountUsed, int amountTotal) {
  sendItemUsed(Event::POWERUP_USED, itemID, amountUsed, amountTotal, true);
}

void WumbleAnalyticsController::logEventItemUsed(std::string_view itemID, int amountUsed, int amountTotal) {
  sendItemUsed(Event::ITEM_USED, itemID, amountUsed, amountTotal, false);
}

void WumbleAnalyticsController::logEventChestReward(std::string_view source, int amountCoins,
                                                    std::string_view otherRewards) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  // Takes the reward off again to report the coins held before the chest: 350 now with 50 awarded
  // gives 300. The reward must therefore be in the wallet before this call.
  record.setInt("coin_balance", Values::coinBalance().value_or(0) - amountCoins);
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  record.setText("source", source);
  record.setInt("reward_coins", amountCoins);
  record.setText("reward_other", otherRewards);
  send(Event::CHEST_REWARD);
}

void WumbleAnalyticsController::logEventOutOfHearts(int levelNumber, std::string_view revision,
                                                    std::string_view mapID) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setInt("coin_balance", Values::coinBalance().value_or(0));
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  // The id is built from the arguments, not from the current level as in the item events, so the
  // caller decides which level is reported.
  record.setText("level_id", LevelMeta::compoundLevelID(levelNumber, revision, mapID));
  record.setInt("max_level", Values::maxLevel().value_or(0));
  record.setInt("powerups", Values::powerups().value_or(0));
  send(Event::OUT_OF_HEARTS);
}

void WumbleAnalyticsController::logEventAchievementCompleted(std::string_view achievementID) {
  // The id is tested first, so an empty one leaves the shared record untouched.
  if (achievementID.empty() || !beginEvent()) return;
  // An exception while the values are gathered or sent is logged and goes no further, so reporting
  // an achievement does not interrupt the game code that called.
  try {
    AnalyticsRecord& record = analyticsDictCache;
    record.setInt("max_level", Values::maxLevel().value_or(0));
    record.setInt("powerups", Values::powerups().value_or(0));
    record.setText("achievement_id", AsciiCase::toLower(achievementID));
    record.setInt("coin_balance", Values::coinBalance().value_or(0));
    record.setInt("heart_bal", Values::heartBalance().value_or(0));
    record.setText("level_id", Values::currentLevelID());
    send(Event::ACHIEVEMENT_COMPLETED);
  } catch (const std::exception& e) {
    KDebug::LogError(std::string(kLog) + "Failed to log achievement completed: " + e.what());
  }
}

void WumbleAnalyticsController::logEventAchievementClaimed(std::string_view achievementID, std::string_view reward) {
  // As for a completed achievement, an empty id ends the call before the record is prepared.
  if (achievementID.empty() || !beginEvent()) return;
  try {
    const std::size_t colon = reward.find(':');
    // Only the exact word "coins" before the first colon marks a coin reward; any other reward
    // counts as 0 coins and is reported whole as text.
    const bool paysCoins = colon != std::string_view::npos && reward.substr(0, colon) == "coins";
    // Everything after the colon must be the number. "coins:250" gives 250, while
    // "coins:250,box:1" gives 0.
    const std::int32_t rewardCoins = paysCoins ? intOrZero(reward.substr(colon + 1)) : 0;
    std::string rewardOther(reward);
    // Takes the coin part out so it is not reported twice: "coins:250" leaves an empty text. The
    // piece is rebuilt from the parsed number, so a reward whose number did not parse, such as
    // "coins:250,box:1", keeps its full text.
    if (paysCoins) eraseAll(rewardOther, "coins:" + std::to_string(rewardCoins));
    AnalyticsRecord& record = analyticsDictCache;
    record.setInt("max_level", Values::maxLevel().value_or(0));
    record.setInt("powerups", Values::powerups().value_or(0));
    record.setText("achievement_id", achievementID);
    // The balance before the reward, on the understanding that the coins were paid out before this
    // call.
    record.setInt("coin_balance", Values::coinBalance().value_or(0) - rewardCoins);
    record.setInt("heart_bal", Values::heartBalance().value_or(0));
    record.setInt("reward_coins", rewardCoins);
    record.setText("reward_other", rewardOther);
    send(Event::ACHIEVEMENT_CLAIMED);
  } catch (const std::exception& e) {
    KDebug::LogError(std::string(kLog) + "Failed to log achievement collected: " + e.what());
  }
}

// Levels and onboarding.

void WumbleAnalyticsController::logEventLevelStart(int levelNumber, std::string_view revision, std::string_view mapID) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setBool("aim_style", Values::forwardAimStyle());
  record.setInt("coin_balance", Values::coinBalance().value_or(0));
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  record.setBool("level_complete", Values::levelCompletedBefore(levelNumber, revision, mapID));
  record.setText("level_id", LevelMeta::compoundLevelID(levelNumber, revision, mapID));
  record.setInt("win_streak", Values::winStreak());
  send(Event::LEVEL_START);
  // Runs after the game's own event and only if beginEvent succeeded, so a controller that is not
  // ready keeps the level from the attribution service as well.
  if (attributesMainMapLevel(levelNumber, mapID)) {
    // The attribution service gets the plain number, "12" for level 12, and not the compound id
    // the event carries.
    TenjinController::trackCustomEvent(Event::LEVEL_START, std::to_string(levelNumber));
  }
}

void WumbleAnalyticsController::logEventSpecialLevelStart(std::string_view levelID) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setBool("aim_style", Values::forwardAimStyle());
  record.setInt("coin_balance", Values::coinBalance().value_or(0));
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  // A special level is known only by its text id, which goes out unchanged. With no level number
  // there is no completed-before field and no call to the attribution service.
  record.setText("level_id", levelID);
  record.setInt("win_streak", Values::winStreak());
  send(Event::LEVEL_START_SPECIAL);
}

void WumbleAnalyticsController::logEventLevelConclude(int levelNumber, std::string_view result, int score, int stars,
                                                      std::string_view revision, std::string_view mapID) {
  if (!beginEvent()) return;
  AnalyticsRecord& record = analyticsDictCache;
  record.setInt("coin_balance", Values::coinBalance().value_or(0));
  record.setInt("continues_used", Values::continuesUsed());
  record.setInt("heart_bal", Values::heartBalance().value_or(0));
  record.setBool("level_complete", Values::levelCompletedBefore(levelNumber, revision, mapID));
  // Built from the same three values as in logEventLevelStart, so a start and its conclusion carry
  // matching ids when the caller passes the same arguments.
  record.setText("level_id", LevelMeta::compoundLevelID(levelNumber, revision, mapID));
  record.setInt("powerups_used", Values::powerupsUsedThisLevel());
  record.setText("result", result);
  record.setInt("score", score);
  record.setInt("stars", stars);
  record.setInt("win_streak", Values::winStreak());
  // Off unless the environment turns it on. The two extra fields need a scene search for the clock
  // and the inventory readings, work that is skipped otherwise.
  if (env().boolForKey("send extended end of level analytics", false)) {
    record.setInt("time_in_level", timeInLevel());
    record.setText("inventory", extendedInventory());
  }
  send(Event::LEVEL_CONCLUDE);
  // Only the exact result "W" on a main-map level is passed on; other results and levels on other
  // maps stay in the game's own analytics.
  if (result == "W" && attributesMainMapLevel(levelNumber, mapID)) {
    TenjinController::trackCustomEvent(Event::LEVEL_CONCLUDE, std::to_string(levelNumber));
  }
}

void WumbleAnalyticsController::logEventOnboardingStep(int stepNumber, std::string_view stepID,
                                                       std::string_view onboardingID) {
  if (!beginEvent()) return;
  analyticsDictCache.setInt("step_number", stepNumber);
  analyticsDictCache.setText("step_id", stepID);
  analyticsDictCache.setText("onboarding_id", onboardingID);
  send(Event::TUTORIAL_STEP);
  // A negative step number still goes out in the event above but is kept from the attribution
  // service.
  if (stepNumber >= 0) TenjinController::trackCustomEvent(Event::TUTORIAL_STEP, std::to_string(stepNumber));
}

void WumbleAnalyticsController::logEventTutorialStart(std::string_view tutorialID) {
  sendTextWithOpenCount(Event::TUTORIAL_STARTED, "tutorial_id", tutorialID);
}

void WumbleAnalyticsController::logEventTutorialComplete(std::string_view tutorialID, float) {
  sendTextWithOpenCount(Event::TUTORIAL_COMPLETED, "tutorial_id", tutorialID);
}

void WumbleAnalyticsController::logEventFirstInteractionComplete() {
  if (!beginEvent()) return;
  send(Event::FIRST_INTERACTION_COMPLETE);
}

// Store and purchases.

void WumbleAnalyticsController::logEventIAPBooted(bool success, float billerBootTime, float billerStartTime) {
  if (!beginEvent()) return;
  analyticsDictCache.setBool("success", success);
  // Both times are rounded to tenths of a second before they are sent.
  analyticsDictCache.setFloat("biller_boot_time", tenths(billerBootTime));
  analyticsDictCache.setFloat("biller_start_time", tenths(billerStartTime));
  send(Event::IAP_BOOTED);
}

void WumbleAnalyticsController::logEventIAPClicked(std::string_view itemID) {
  if (!beginEvent()) return;
  analyticsDictCache.setText("item_id", itemID);
  send(Event::IAP_CLICKED);
}

void WumbleAnalyticsController::logIAPFail(const AnalyticsPurchase* product, std::string_view reason,
                                           std::string_view itemIdOverride) {
  // Readiness is tested directly instead of through beginEvent, so a null product can be reported
  // before the shared record is prepared.
  if (!ready()) return;
  if (product == nullptr) {
    KDebug::LogError(std::string(kLog) + "Tried to log an IAP Fail event with a null purchasedItem");
    return;
  }
  initialiseAnalyticsDict();
  AnalyticsRecord& record = analyticsDictCache;
  // A non-empty override replaces the product's own id; an empty one means there is no override.
  record.setText("item_id", itemIdOverride.empty() ? std::string_view(product->productID) : itemIdOverride);
  record.setText("reason", reason);
  record.setDecimal("localized_price", product->localizedPrice);
  record.setText("iso_currency_code", product->isoCurrencyCode);
  send(Event::IAP_FAIL);
}

void WumbleAnalyticsController::logIAPSuccess(const AnalyticsPurchase* product, std::string_view itemIdOverride) {
  // The same two checks as for a failed purchase: silence when not ready, an error for a null
  // product, and in both cases no change to the purchase count.
  if (!ready()) return;
  if (product == nullptr) {
    KDebug::LogError(std::string(kLog) + "Tried to log an IAP Success event with a null purchasedItem");
    return;
  }
  // Covers the receipt, the transaction, the stored count and the event, so an exception in any of
  // them is logged and does not reach the purchase code that called.
  try {
    // Copied once into its own string because it is used three times below: for the transaction,
    // for the event and for the catalogue lookup.
    const std::string itemID(itemIdOverride.empty() ? std::string_view(product->productID) : itemIdOverride);
    const std::string marketplace = env().stringForKey("marketplaceForLinking");
    // Only the exact marketplace name "google" selects the wrapped form of receipt; any other name
    // has the receipt passed on whole, with no signature.
    const PurchaseReceipt receipt = PurchaseReceipt::fromStoreReceipt(product->receipt, marketplace == "google");
    const AnalyticsReadings& readings = AnalyticsReadings::shared();
    // The stored value is the number of the next purchase, not of those made. With none stored,
    // the first purchase is number 1 and 2 is stored below.
    const std::int32_t purchaseNumber = GameStateController::playerIntForKey(PURCHASE_COUNT_KEY, 1);
    // The receipt and signature go to the store's validation alone, never into the event.
    reportTransaction({itemID, product->localizedPrice, product->isoCurrencyCode, receipt.receipt, receipt.signature});
    // The record is prepared only once the transaction has been reported, so trouble while filling
    // in the event can no longer hold the transaction back.
    initialiseAnalyticsDict();
    AnalyticsRecord& record = analyticsDictCache;
    record.setText("transaction_id", product->transactionID);
    record.setText("iap_id_string", itemID);
    record.setInt("purchase_number", purchaseNumber);
    record.setDecimal("localized_price", product->localizedPrice);
    record.setText("iso_currency_code", product->isoCurrencyCode);
    record.setText("marketplace", marketplace);
    record.setInt("coin_balance", Values::coinBalance().value_or(0));
    record.setInt("heart_bal", Values::heartBalance().value_or(0));
    record.setText("level_id", Values::playingLevelIDWithoutRevision());
    record.setInt("max_level", Values::maxLevel().value_or(0));
    // -1 says that no catalogue reading is installed to turn the text id into a number.
    record.setInt("iap_id_int", readings.catalogueItemIntegerId ? readings.catalogueItemIntegerId(itemID) : -1);
    // Stored before the event is sent, so an exception during sending does not give the next
    // purchase the same number.
    GameStateController::setPlayerIntForKey(PURCHASE_COUNT_KEY, purchaseNumber + 1);
    send(Event::IAP_SUCCESS);
  } catch (const std::exception& e) {
    KDebug::LogError(std::string(kLog) + "Failed to log purchase event: " + e.what());
  }
}

void WumbleAnalyticsController::logEventStoreOpened() { sendBalances(Event::STORE_OPENED); }

// Adverts.

void WumbleAnalyticsController::setAdFields(std::string_view placementName, bool rewarded) {
  analyticsDictCache.setText("placement_name", placementName);
  // Sent as 1 or 0, not as a boolean like the other yes-or-no fields. The caller must have begun
  // the event already, because this only adds fields to the shared record.
  analyticsDictCache.setInt("rewarded", rewarded ? 1 : 0);
}

void WumbleAnalyticsController::logEventAdOffered(bool rewarded, std::string_view placementName) {
  if (!beginEvent()) return;
  setAdFields(placementName, rewarded);
  send(Event::AD_OFFERED);
}

void WumbleAnalyticsController::logEventAdOfferAccepted(std::string_view placementName) {
  if (!beginEvent()) return;
  // Set directly and not through setAdFields, because the caller does not say whether the advert
  // is rewarded.
  analyticsDictCache.setText("placement_name", placementName);
  send(Event::AD_OFFER_ACCEPTED);
}

void WumbleAnalyticsController::logEventAdStarted(bool rewarded, std::string_view placementName) {
  if (!beginEvent()) return;
  setAdFields(placementName, rewarded);
  send(Event::AD_STARTED);
}

void WumbleAnalyticsController::logEventAdCompleted(bool rewarded, std::string_view placementName) {
  if (!beginEvent()) return;
  setAdFields(placementName, rewarded);
  send(Event::AD_WATCHED);
}

void WumbleAnalyticsController::logEventAdFailed(bool rewarded, std::string_view placementName,
                                                 std::string_view reason) {
  if (!beginEvent()) return;
  setAdFields(placementName, rewarded);
  // The exact text "skip" under this key is what StandardEventsProvider tests to tell a skipped
  // advert from one that failed.
  analyticsDictCache.setText("reason", reason);
  send(Event::AD_FAILED);
}

void WumbleAnalyticsController::logEventPostAdAction(bool rewarded, std::string_view placementName) {
  if (!beginEvent()) return;
  setAdFields(placementName, rewarded);
  send(Event::POST_AD_ACTION);
}

// Notifications, sharing, groups and tests.

void WumbleAnalyticsController::logEventPlayerEnabledNotifications() {
  if (!beginEvent()) return;
  analyticsDictCache.setInt("open_count", Values::openCount());
  send(Event::NOTIFICATIONS_ENABLED);
}

void WumbleAnalyticsController::logEventPlayerClickedNotification(std::string_view notificationID) {
  sendTextWithOpenCount(Event::NOTIFICATIONS_CLICKED, "notification_id", notificationID);
}

void WumbleAnalyticsController::logEventPushNotificationReceived(std::string_view pushCampaignId,
                                                                 bool wasOpenedFromSystemTray) {
  if (!beginEvent()) return;
  analyticsDictCache.setText("pushCampaign_id", pushCampaignId);
  analyticsDictCache.setBool("was_opened_from_os_tray", wasOpenedFromSystemTray);
  analyticsDictCache.setInt("max_level", Values::maxLevel().value_or(0));
  send(Event::PUSH_NOTIFICATION_RECEIVED);
}

void WumbleAnalyticsController::logEventSocialShare() {
  if (!beginEvent()) return;
  analyticsDictCache.setInt("open_count", Values::openCount());
  send(Event::SOCIAL_SHARE);
}

void WumbleAnalyticsController::logEventReportPlayerGroups(const std::map<std::string, std::string>& groupData) {
  if (!beginEvent()) return;
  // The caller's keys become field names as they stand, one field per group, so they should not
  // clash with names that other code expects in the record.
  for (const auto& [key, value] : groupData) analyticsDictCache.setText(key, value);
  send(Event::GROUP_DATA);
}

void WumbleAnalyticsController::logEventABTestJoined(std::string_view testID) {
  if (!beginEvent()) return;
  analyticsDictCache.setText("test_id", testID);
  send(Event::AB_TEST_JOIN);
}

void WumbleAnalyticsController::logEventABTestLeave(std::string_view testID) {
  if (!beginEvent()) return;
  analyticsDictCache.setText("test_id", testID);
  send(Event::AB_TEST_LEAVE);
}

// Non-critical counts.

void WumbleAnalyticsController::logNonCriticalEvent(std::string_view eventID) {
  // An event that arrives before the controller is ready is not counted and is not made up for
  // later.
  if (!ready()) return;
  // count answers true once a tenth distinct id is held. Sending empties the list, so the next
  // event starts a new one.
  if (nonCriticals.count(eventID)) sendNonCriticalEvents();
}

void WumbleAnalyticsController::logNonCriticalEvent(std::string_view eventID, std::string_view context) {
  // The pair is counted as one id, "tap" in "shop" becoming "tap|shop". The same event in two
  // contexts therefore has two totals and takes two places towards the limit.
  logNonCriticalEvent(std::string(eventID) + "|" + std::string(context));
}

void WumbleAnalyticsController::sendNonCriticalEvents() {
  // With nothing counted no event is sent, so going to the background without any minor events
  // adds no empty report.
  if (!ready() || nonCriticals.empty()) return;
  // Uses the same record as all other events, so this must not be called while another event is
  // being filled in; its fields would be mixed with the counts.
  initialiseAnalyticsDict();
  // Each id becomes a field of its own with its total as the value, for example "tap|shop" with 3.
  nonCriticals.copyInto(analyticsDictCache);
  send(Event::NON_CRITICAL);
  // Must come after the copy above. Totals then start again at 1, so each report covers only the
  // time since the one before it.
  nonCriticals.clear();
}

}  // namespace carom
