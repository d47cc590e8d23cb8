/*
 * Tests each game event's name against a chain of known types, builds the standard event's renamed
 * parameters and sends them straight to the engine service. An event without a match goes on
 * unchanged to the inner provider, which applies its own checks and error queue. Fields are read
 * by type, and a missing or differently typed one becomes a default, so a standard event is still
 * sent when data is absent. A flag in the game state makes the post-install action go out once,
 * ahead of the first event.
 */
#include "services/analytics/StandardEventsProvider.h"

#include "engine/logging/KDebug.h"
#include "engine/slots/ServiceSlot.h"
#include "foundation/state/GameStateController.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/EngineAnalyticsService.h"

namespace carom {
namespace {

using Json = nlohmann::ordered_json;

std::string text(const AnalyticsRecord& record, const char* key) {
  const AnalyticsValue* value = record.find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  // A missing key and a value of another type give the same answer, so a number held under this
  // key also reads as "NoData".
  return held ? *held : "NoData";
}

std::int32_t integer(const AnalyticsRecord& record, const char* key) {
  const AnalyticsValue* value = record.find(key);
  const std::int32_t* held = value ? std::get_if<std::int32_t>(value) : nullptr;
  // No conversion takes place: a number held as text, such as "12", reads as 0.
  return held ? *held : 0;
}

bool flag(const AnalyticsRecord& record, const char* key) {
  const AnalyticsValue* value = record.find(key);
  const bool* held = value ? std::get_if<bool>(value) : nullptr;
  return held != nullptr && *held;
}

std::string acquisitionSource(const std::string& source) {
  if (source == "paid") return "store";
  if (source == "earned") return "earned";
  if (source == "promotion") return "promotion";
  if (source == "timedreward") return "timed_reward";
  // Every source not named above ends here, including the "NoData" that text answers for a missing
  // field.
  return "gift";
}

std::string platformName() {
  const std::string system = SystemInfo::operatingSystem();
  // Keeps the first word: "Android OS 13" gives "Android". Without a space, find answers npos and
  // substr keeps the whole name.
  return system.substr(0, system.find(' '));
}

Json adverts(const AnalyticsRecord& record) {
  return {{"rewarded", true}, {"network", "AdMob"}, {"placement", text(record, "placementName")}};
}

}  // namespace

void StandardEventsProvider::bootstrap() { inner.bootstrap(); }

void StandardEventsProvider::setUserProperty(const std::string& propertyName, const std::string& propertyValue) {
  inner.setUserProperty(propertyName, propertyValue);
}

void StandardEventsProvider::send(const char* standardName, Json parameters) {
  // Group data is written last, so it replaces an event parameter of the same name.
  for (const auto& item : grpData.items()) parameters[item.key()] = item.value();
  const AnalyticsResult result = ServiceSlot<EngineAnalyticsService>::current().standardEvent(standardName, parameters);
  if (result != AnalyticsResult::Ok) {
    // A refusal is only logged here; unlike a custom event in the inner provider, it is not queued
    // and leaves lastResult alone.
    KDebug::LogError(std::string("[StandardEventsProvider] Standard event '") + standardName +
                     "' failed: " + std::string(analyticsResultName(result)));
  }
}

void StandardEventsProvider::logEvent(const std::string& eventType, AnalyticsRecord& eventData) {
  // The check comes before any mapping, so the action precedes the event that triggered it,
  // whichever type that is.
  if (!GameStateController::playerBoolForKey(FIRST_INTERACTION_EVENT_SAVE_KEY, false)) {
    send("post_install_action", Json::object());
    // Set whatever the service answered, because send returns no result; a refused action is not
    // tried again.
    GameStateController::setPlayerBoolForKey(FIRST_INTERACTION_EVENT_SAVE_KEY, true);
  }
  if (!sendStandard(eventType, eventData)) inner.logEvent(eventType, eventData);
}

bool StandardEventsProvider::sendStandard(const std::string& type, const AnalyticsRecord& data) {
  if (type == "EVENT_NOTIFICATIONS_ENABLED") {
    send("push_notifications_enabled", Json::object());
  } else if (type == "EVENT_NOTIFICATIONS_CLICKED") {
    send("push_notification_clicked", {{"message_id", text(data, "notifID")}});
  } else if (type == "EVENT_CONSUMABLE_SPENT") {
    send("currency_spent",
         {{"item", text(data, "itemID")}, {"amount", integer(data, "amount")}, {"balance", integer(data, "balance")}});
  } else if (type == "EVENT_CONSUMABLE_ACQUIRED") {
    send("currency_acquired", {{"item", text(data, "itemID")},
                               {"hard_currency", flag(data, "hardCurrency")},
                               {"source", acquisitionSource(text(data, "source"))},
                               {"amount", integer(data, "amount")},
                               {"balance", integer(data, "balance")}});
  } else if (type == "EVENT_TUTORIAL_STARTED" || type == "EVENT_TUTORIAL_COMPLETED") {
    send(type == "EVENT_TUTORIAL_STARTED" ? "tutorial_start" : "tutorial_complete",
         {{"tutorial_id", text(data, "tutorialID")}});
  } else if (type == "EVENT_AD_OFFERED") {
    send("ad_offer", adverts(data));
  } else if (type == "EVENT_AD_STARTED") {
    send("ad_start", adverts(data));
  } else if (type == "EVENT_AD_WATCHED") {
    send("ad_complete", adverts(data));
  } else if (type == "EVENT_POST_AD_ACTION") {
    // Both tests belong to this branch: a failure with any other reason falls through to the end
    // and goes to the inner provider.
    send("post_ad_action", adverts(data));
  } else if (type == "EVENT_AD_FAILED" && text(data, "reason") == "skip") {
    send("ad_skip", adverts(data));
  } else if (type == "EVENT_STORE_OPENED") {
    send("store_opened", {{"store_type", "premium"}});
  } else if (type == "EVENT_IAP_CLICKED") {
    send("store_item_click", {{"store_type", "premium"}, {"item", text(data, "itemID")}});
  } else if (type == "EVENT_ACHIEVEMENT_COMPLETED") {
    send("achievement_unlocked", {{"achievement_id", text(data, "achievementID")}});
  } else if (type == "EVENT_LEVEL_START" || type == "EVENT_LEVEL_CONCLUDE") {
    send(type == "EVENT_LEVEL_START" ? "level_start" : "level_complete",
         {{"level_index", integer(data, "level_id")}, {"level_name", "standard"}});
  } else if (type == "EVENT_SOCIAL_SHARE") {
    send("social_share", {{"share_type", "image"}, {"social_network", platformName()}});
  } else {
    // Reached only when no name matched and nothing was sent; logEvent then uses the inner
    // provider, so no event goes out both ways.
    return false;
  }
  return true;
}

}  // namespace carom
