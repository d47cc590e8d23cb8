/*
 * Checks the events that WumbleAnalyticsController sends, as captured in the fixture's sent log. A
 * table pairs each sending call with the event name and a compact text of its record's keys and
 * value types; one test compares it row by row after a boot, and another walks it with analytics
 * switched off. Further tests pin down values worked out from the arguments, purchase numbering
 * and receipts, the batching of non-critical ids, and the events a boot brings out. The boot sends
 * events of its own, so tests that index into the log clear it first, while others look up the
 * latest event by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "services/analytics/AnalyticsPurchase.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace carom {
namespace {

// "key:type" for each key in order; types: i integer, f float, b bool, d decimal, t text, n none.
std::string shape(const AnalyticsRecord& record) {
  // Indexed by the number of the alternative the value holds, so the letters must stand in the
  // same order as the alternatives of the record's value type: index 0 gives n, 1 gives i, 5 gives
  // t. Adding or moving an alternative there means changing this array too, or the letters come
  // out wrong or the index runs past the end.
  static constexpr char kTypes[] = {'n', 'i', 'f', 'b', 'd', 't'};
  std::string text;
  for (const auto& [key, value] : record.entries()) {
    // The space goes in before every entry but the first, so the text has none at either end and
    // an empty record gives an empty string, as the FIRST_INTERACTION_COMPLETE row expects.
    if (!text.empty()) text += ' ';
    // An entry open_count that holds an integer becomes "open_count:i". The value itself is left
    // out, which keeps the table free of times, versions and balances that vary between runs.
    text += key + ":" + kTypes[value.index()];
  }
  return text;
}

// One row of the table: the event name expected, the call that must send it, and the text shape()
// must give for its record. The keys are compared as one string, so a key that is missing, added,
// moved or of another type fails the row.
struct CatalogueCase {
  const char* event;
  std::function<void(WumbleAnalyticsController&)> send;
  const char* keys;
};

// Shared by the failed and the successful purchase rows, which pass its address. It sits at
// namespace scope so that their lambdas can use it without a capture and it outlives the calls.
// Its receipt is plain text and not JSON, so the success row also covers a receipt that cannot be
// parsed.
const AnalyticsPurchase kPurchase{"coins_pack_1", "T-1", 1.99, "EUR", "store receipt"};

// Rows run from top to bottom on one controller, so whatever state a call leaves behind is there
// for the rows after it. The letter n marks a key that is sent with an empty value, as in
// EVENT_APP_CLOSED, where the balances are present but hold nothing; leaving the key out would be
// a different shape. A new event needs a row here with its keys in sending order, and the test for
// switched-off analytics then covers it as well.
const std::vector<CatalogueCase> kCatalogue = {
    {"EVENT_GAME_INSTALL", [](auto& a) { a.logEventGameInstalled(); }, "app_version:t"},
    {"EVENT_APP_OPEN", [](auto& a) { a.logEventAppOpened(); },
     "ios_data_is_dodgy:b language:t open_count:i times_opened_last_7_days:i app_version:t load_time:f "
     "coin_balance:i heart_bal:i max_level:i powerups:i"},
    {"EVENT_APP_CLOSED", [](auto& a) { a.logEventAppClosed(); }, "coin_balance:n heart_bal:n max_level:n powerups:n"},
    {"EVENT_APP_BACKGROUND", [](auto& a) { a.logEventAppBackground(); },
     "coin_balance:i heart_bal:i max_level:i powerups:i"},
    {"EVENT_APP_RESUME", [](auto& a) { a.logEventAppResume(); }, "coin_balance:i heart_bal:i max_level:i powerups:i"},
    {"EVENT_APP_NEEDS_UPDATE", [](auto& a) { a.logEventAppNeedsUpdate(); },
     "coin_balance:n heart_bal:n max_level:n powerups:n"},
    {"EVENT_APP_NEEDS_UPDATE_PRESSED", [](auto& a) { a.logEventAppNeedsUpdateDidPress(); },
     "coin_balance:n heart_bal:n max_level:n powerups:n"},
    {"EVENT_CROSS_PROMOTION", [](auto& a) { a.logEventCrossPromotion("twitter page url"); }, "game_id:t open_count:i"},
    {"EVENT_LANGUAGE_UPDATED", [](auto& a) { a.logEventLanguageUpdated("German"); }, "language:t open_count:i"},
    {"EVENT_CONSUMABLE_ACQUIRED", [](auto& a) { a.logEventConsumableAcquired("Coins", 50, 150, false, "earned"); },
     "item_id:t hard_currency:b source:t amount:i balance:i"},
    {"EVENT_CONSUMABLE_SPENT", [](auto& a) { a.logEventConsumableSpent("Coins", 100, 50); },
     "itemID:t amount:i balance:i"},
    {"EVENT_POWERUP_ACQUIRED", [](auto& a) { a.logEventPowerupAcquired("bomb", 2, 5, 90, "shop"); },
     "source:t item_amount:i item_balance:i coin_balance:i heart_bal:i level_id:t item_id:t cost:i"},
    {"EVENT_POWERUP_USED", [](auto& a) { a.logEventPowerupUsed("bomb", 1, 4); },
     "item_amount:i item_balance:i coin_balance:i heart_bal:i level_id:t item_id:t pct_objective:f"},
    {"EVENT_ITEM_ACQUIRED", [](auto& a) { a.logEventItemAcquired("ingredient_1", 3, 3, 0, "chest"); },
     "source:t item_amount:i item_balance:i coin_balance:i heart_bal:i level_id:t item_id:t cost:i"},
    {"EVENT_ITEM_USED", [](auto& a) { a.logEventItemUsed("ingredient_1", 1, 2); },
     "item_amount:i item_balance:i coin_balance:i heart_bal:i level_id:t item_id:t"},
    {"EVENT_CHEST_REWARD", [](auto& a) { a.logEventChestReward("stars", 25, ""); },
     "coin_balance:i heart_bal:i source:t reward_coins:i reward_other:t"},
    {"EVENT_OUT_OF_HEARTS", [](auto& a) { a.logEventOutOfHearts(12, "", "main"); },
     "coin_balance:i heart_bal:i level_id:t max_level:i powerups:i"},
    {"EVENT_LEVEL_START", [](auto& a) { a.logEventLevelStart(3, "", "main"); },
     "aim_style:b coin_balance:i heart_bal:i level_complete:b level_id:t win_streak:i"},
    {"EVENT_LEVEL_START_SPECIAL", [](auto& a) { a.logEventSpecialLevelStart("seeded_7"); },
     "aim_style:b coin_balance:i heart_bal:i level_id:t win_streak:i"},
    {"EVENT_LEVEL_CONCLUDE", [](auto& a) { a.logEventLevelConclude(3, "W", 1200, 2, "", "main"); },
     "coin_balance:i continues_used:i heart_bal:i level_complete:b level_id:t powerups_used:i result:t score:i "
     "stars:i win_streak:i"},
    {"EVENT_TUTORIAL_STEP", [](auto& a) { a.logEventOnboardingStep(6, "teach_aim", "v3"); },
     "step_number:i step_id:t onboarding_id:t"},
    {"EVENT_TUTORIAL_STARTED", [](auto& a) { a.logEventTutorialStart("support"); }, "tutorial_id:t open_count:i"},
    {"EVENT_TUTORIAL_COMPLETED", [](auto& a) { a.logEventTutorialComplete("support", 12.0f); },
     "tutorial_id:t open_count:i"},
    {"EVENT_SOCIAL_SHARE", [](auto& a) { a.logEventSocialShare(); }, "open_count:i"},
    {"FIRST_INTERACTION_COMPLETE", [](auto& a) { a.logEventFirstInteractionComplete(); }, ""},
    {"EVENT_IAP_BOOTED", [](auto& a) { a.logEventIAPBooted(true, 1.26f, 0.31f); },
     "success:b biller_boot_time:f biller_start_time:f"},
    {"EVENT_IAP_CLICKED", [](auto& a) { a.logEventIAPClicked("coins_pack_1"); }, "item_id:t"},
    {"EVENT_IAP_FAIL", [](auto& a) { a.logIAPFail(&kPurchase, "UserCancelled"); },
     "item_id:t reason:t localized_price:d iso_currency_code:t"},
    {"EVENT_IAP_PURCHASED", [](auto& a) { a.logIAPSuccess(&kPurchase); },
     "transaction_id:t iap_id_string:t purchase_number:i localized_price:d iso_currency_code:t marketplace:t "
     "coin_balance:i heart_bal:i level_id:t max_level:i iap_id_int:i"},
    {"EVENT_STORE_OPENED", [](auto& a) { a.logEventStoreOpened(); }, "coin_balance:i heart_bal:i max_level:i powerups:i"},
    {"EVENT_AD_OFFERED", [](auto& a) { a.logEventAdOffered(true, "adPlacement_rewardedVideo_refillLife"); },
     "placement_name:t rewarded:i"},
    {"EVENT_AD_OFFER_ACCEPTED", [](auto& a) { a.logEventAdOfferAccepted("adPlacement_rewardedVideo_refillLife"); },
     "placement_name:t"},
    {"EVENT_AD_STARTED", [](auto& a) { a.logEventAdStarted(true, "p"); }, "placement_name:t rewarded:i"},
    {"EVENT_AD_WATCHED", [](auto& a) { a.logEventAdCompleted(true, "p"); }, "placement_name:t rewarded:i"},
    {"EVENT_AD_FAILED", [](auto& a) { a.logEventAdFailed(true, "p", "skip"); }, "placement_name:t rewarded:i reason:t"},
    {"EVENT_POST_AD_ACTION", [](auto& a) { a.logEventPostAdAction(true, "p"); }, "placement_name:t rewarded:i"},
    {"EVENT_NOTIFICATIONS_ENABLED", [](auto& a) { a.logEventPlayerEnabledNotifications(); }, "open_count:i"},
    {"EVENT_NOTIFICATIONS_CLICKED", [](auto& a) { a.logEventPlayerClickedNotification("7"); },
     "notification_id:t open_count:i"},
    {"EVENT_PUSH_NOTIFICATION_RECEIVED", [](auto& a) { a.logEventPushNotificationReceived("c1", true); },
     "pushCampaign_id:t was_opened_from_os_tray:b max_level:i"},
    {"EVENT_ACHIEVEMENT_COMPLETED", [](auto& a) { a.logEventAchievementCompleted("Bomber"); },
     "max_level:i powerups:i achievement_id:t coin_balance:i heart_bal:i level_id:t"},
    {"EVENT_ACHIEVEMENT_CLAIMED", [](auto& a) { a.logEventAchievementClaimed("bomber", "coins:50"); },
     "max_level:i powerups:i achievement_id:t coin_balance:i heart_bal:i reward_coins:i reward_other:t"},
    {"EVENT_CORRUPT_SAVES", [](auto& a) { a.logCorruptSavesFound(2); }, "corrupt_saves_found:i open_count:i"},
    {"EVENT_GROUP_DATA", [](auto& a) { a.logEventReportPlayerGroups({{"cohort", "b"}, {"group", "A"}}); },
     "cohort:t group:t"},
    {"EVENT_ABTESTJOIN", [](auto& a) { a.logEventABTestJoined("t1"); }, "test_id:t"},
    {"EVENT_ABTESTLEAVE", [](auto& a) { a.logEventABTestLeave("t1"); }, "test_id:t"},
};

using WumbleAnalyticsCatalogueTest = AnalyticsFixture;

// Sends each row's event alone and compares its name and shape. The row's event name is added to
// the failure messages because the loop gives no other clue to which row failed.
TEST_F(WumbleAnalyticsCatalogueTest, EveryEventSendsItsKeysInOrderWithTheirTypes) {
  WumbleAnalyticsController* analytics = bootAnalytics();
  for (const CatalogueCase& row : kCatalogue) {
    // Drops what the boot or the row before it sent, so that index 0 below is this row's event.
    sent.events.clear();
    row.send(*analytics);
    // Must hold before events[0] is read, hence ASSERT, which ends the test. It also catches a
    // call that sends its event twice. The two checks after it use EXPECT, so one wrong row does
    // not hide the others.
    ASSERT_EQ(sent.events.size(), 1u) << row.event;
    EXPECT_EQ(sent.events[0].name, row.event);
    EXPECT_EQ(shape(sent.events[0].record), row.keys) << row.event;
  }
}

// Turns the "enable analytics" setting off before the boot, then runs the whole catalogue and the
// non-critical path. The provider count shows that a provider was there to receive events, so the
// empty log comes from the switch and not from a missing provider.
TEST_F(WumbleAnalyticsCatalogueTest, NothingIsSentWhileEitherSwitchIsOff) {
  setEnv("enable analytics", "false");
  WumbleAnalyticsController* analytics = bootAnalytics();
  EXPECT_EQ(analytics->providerCount(), 1u) << "the providers boot whatever the switches say";
  for (const CatalogueCase& row : kCatalogue) row.send(*analytics);
  analytics->logNonCriticalEvent("OPTIONS_SOUND");
  // A single held id is below the ten that trigger a send, so the flush is asked for by hand.
  // Without it the empty log would say nothing about non-critical events.
  analytics->sendNonCriticalEvents();
  EXPECT_TRUE(sent.events.empty());
  EXPECT_FALSE(state.game.log().contains("[AnalyticsController] Unable to log event"))
      << "the game's operations drop events without a log";
}

// Follows single values from the arguments to the record. Each record reference is read before the
// next call adds another event to the log, and last() is asked again after every send.
TEST_F(WumbleAnalyticsCatalogueTest, ValuesWorkedOutFromTheArguments) {
  // Replaces the reading that feeds heart_bal, so the 4 expected below can have come from here
  // alone.
  AnalyticsReadings::shared().heartsLeft = [] { return 4; };
  WumbleAnalyticsController* analytics = bootAnalytics();

  analytics->logEventPowerupAcquired("bomb", 2, 5, 90, "shop");
  const AnalyticsRecord& acquired = last("EVENT_POWERUP_ACQUIRED")->record;
  // The call passes an amount of 2 and a count of 5 after it, and the event carries the count
  // before: 5 - 2 = 3.
  EXPECT_EQ(std::get<std::int32_t>(*acquired.find("item_balance")), 3) << "the count before";
  // The event adds the cost back to the coins held now: 0 + 90 = 90.
  EXPECT_EQ(std::get<std::int32_t>(*acquired.find("coin_balance")), 90) << "the coins before the cost (none now)";
  EXPECT_EQ(std::get<std::int32_t>(*acquired.find("heart_bal")), 4);
  EXPECT_EQ(std::get<std::string>(*acquired.find("level_id")), "0") << "no level is being played";

  analytics->logEventAchievementClaimed("bomber", "coins:50");
  const AnalyticsRecord& claimed = last("EVENT_ACHIEVEMENT_CLAIMED")->record;
  // "coins:50" is split at the colon. As its kind is coins, the number goes to reward_coins and
  // reward_other stays empty.
  EXPECT_EQ(std::get<std::int32_t>(*claimed.find("reward_coins")), 50);
  // No coins are held in this test, so taking the reward off gives 0 - 50 = -50. The result is not
  // raised to zero.
  EXPECT_EQ(std::get<std::int32_t>(*claimed.find("coin_balance")), -50) << "the coins before the reward";
  EXPECT_EQ(std::get<std::string>(*claimed.find("reward_other")), "");
  analytics->logEventAchievementClaimed("bomber", "bomb:2");
  const AnalyticsRecord& other = last("EVENT_ACHIEVEMENT_CLAIMED")->record;
  // A reward of another kind goes the other way: reward_coins is 0 and the whole text "bomb:2" is
  // kept in reward_other.
  EXPECT_EQ(std::get<std::int32_t>(*other.find("reward_coins")), 0);
  EXPECT_EQ(std::get<std::string>(*other.find("reward_other")), "bomb:2");

  analytics->logEventAchievementCompleted("Bomber");
  // The id is sent in lower case, so "Bomber" here and "bomber" in the claim above report the same
  // achievement.
  EXPECT_EQ(std::get<std::string>(*last("EVENT_ACHIEVEMENT_COMPLETED")->record.find("achievement_id")), "bomber");

  // Set after the boot and still obeyed, so the setting is read when the event is sent. It adds
  // fields that the EVENT_LEVEL_CONCLUDE row of the catalogue does not have.
  setEnv("send extended end of level analytics", "true");
  AnalyticsReadings::shared().powerupInventorySummary = [] { return "b2f1"; };
  analytics->logEventLevelConclude(3, "L", 10, 0, "", "main");
  const AnalyticsRecord& concluded = last("EVENT_LEVEL_CONCLUDE")->record;
  // Counts from the end, so it checks where the extra fields sit: time_in_level must be the last
  // entry but one.
  EXPECT_EQ(concluded.entries()[concluded.size() - 2].first, "time_in_level");
  // A comma parts the powerup summary from the crafting inventory and is written even when the
  // second half is empty, giving "b2f1,".
  EXPECT_EQ(std::get<std::string>(*concluded.find("inventory")), "b2f1,") << "no crafting inventory";

  // Both times are rounded to one decimal place: 1.26 goes up to 1.3 and 0.34 goes down to 0.3.
  analytics->logEventIAPBooted(true, 1.26f, 0.34f);
  const AnalyticsRecord& booted = last("EVENT_IAP_BOOTED")->record;
  EXPECT_FLOAT_EQ(std::get<float>(*booted.find("biller_boot_time")), 1.3f);
  EXPECT_FLOAT_EQ(std::get<float>(*booted.find("biller_start_time")), 0.3f);
}

// Sends a purchase with a full receipt, one without a payload and a null one, then compares the
// events with the transactions. The null call adds to neither list; it leaves a log line instead.
TEST_F(WumbleAnalyticsCatalogueTest, PurchasesAreNumberedAndTheirReceiptsGoOnlyToTheTransaction) {
  setEnv("marketplaceForLinking", "google");
  WumbleAnalyticsController* analytics = bootAnalytics();
  // The receipt is JSON inside JSON text: the outer object holds Payload as a string, which parses
  // to an object whose json field is a string again, hence the layers of backslashes. The name
  // ends in an underscore because signed is a C++ keyword.
  const AnalyticsPurchase signed_{"gems", "T-9", 4.99, "USD",
                                  R"({"Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"c2ln\"}"})"};
  const AnalyticsPurchase unwrapped{"gems", "T-10", 4.99, "USD", R"({"Store":"GooglePlay"})"};
  // Removes the events of the boot, so that indexes 0 and 1 below are the two purchases.
  sent.events.clear();
  // The second argument takes the place of the product id "gems", both in the event's
  // iap_id_string and in the transaction's productId.
  analytics->logIAPSuccess(&signed_, "gems_override");
  analytics->logIAPSuccess(&unwrapped);
  analytics->logIAPSuccess(nullptr);

  ASSERT_EQ(sent.events.size(), 2u);
  for (const auto& event : sent.events) {
    EXPECT_FALSE(event.record.contains("receipt"));
    EXPECT_FALSE(event.record.contains("signature"));
  }
  // Numbering starts at 1 and goes up by one per purchase sent. The count belongs to the player
  // and not to the product, although both purchases here are of "gems".
  EXPECT_EQ(std::get<std::int32_t>(*sent.events[0].record.find("purchase_number")), 1);
  EXPECT_EQ(std::get<std::int32_t>(*sent.events[1].record.find("purchase_number")), 2);
  EXPECT_EQ(std::get<std::string>(*sent.events[0].record.find("iap_id_string")), "gems_override");
  EXPECT_EQ(std::get<std::int32_t>(*sent.events[0].record.find("iap_id_int")), -1) << "no catalogue";

  ASSERT_EQ(sent.transactions.size(), 2u);
  EXPECT_EQ(sent.transactions[0].productId, "gems_override");
  // Unwrapped from the payload, with one layer of escaping gone: this is the text of the inner
  // json field, not the outer receipt. The signature beside it comes from the same payload.
  EXPECT_EQ(sent.transactions[0].receipt, R"({"orderId":1})");
  EXPECT_EQ(sent.transactions[0].signature, "c2ln");
  EXPECT_EQ(sent.transactions[1].receipt, "") << "a Google receipt without a payload";
  EXPECT_EQ(sent.transactions[1].signature, "");
  EXPECT_TRUE(state.game.log().contains(
      "[WumbleAnalyticsController] Tried to log an IAP Success event with a null purchasedItem"));
}

// Ids are held and counted until the tenth distinct one arrives, then go out together as one event
// with an entry per id. Going to the background sends whatever is held, however few.
TEST_F(WumbleAnalyticsCatalogueTest, TheTenthDistinctNonCriticalIdSendsAllTheCounts) {
  WumbleAnalyticsController* analytics = bootAnalytics();
  analytics->logNonCriticalEvent("OPTIONS_SOUND");
  // Adds to the count of the line above instead of taking a new place, and the total of 2 is found
  // later under the first spelling.
  analytics->logNonCriticalEvent("options_sound");
  // The second argument is joined to the id with a bar, so the key becomes
  // "EVENT_PATTERN_CREATE|p7".
  analytics->logNonCriticalEvent("EVENT_PATTERN_CREATE", "p7");
  // Seven more ids, 3 to 9, bring the distinct ones to 2 + 7 = 9. Ten calls have been made by now,
  // so the check that follows also shows that repeated ids do not count towards the limit.
  for (int i = 3; i <= 9; ++i) analytics->logNonCriticalEvent("ID_" + std::to_string(i));
  EXPECT_EQ(last("EVENT_NONCRITICAL"), nullptr) << "nine ids wait";
  analytics->logNonCriticalEvent("ID_10");
  const AnalyticsLog::Sent* counts = last("EVENT_NONCRITICAL");
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->record.size(), 10u);
  EXPECT_EQ(std::get<std::int32_t>(*counts->record.find("OPTIONS_SOUND")), 2) << "ids count ignoring case";
  EXPECT_EQ(std::get<std::int32_t>(*counts->record.find("EVENT_PATTERN_CREATE|p7")), 1);

  // The send above emptied the held counts, so this id is alone in the next event, which is why
  // one entry is expected there.
  analytics->logNonCriticalEvent("OPTIONS_MUSIC");
  Application::setPaused(true);
  EXPECT_EQ(sent.events.back().name, "EVENT_NONCRITICAL") << "going to the background sends what is held";
  EXPECT_EQ(sent.events.back().record.size(), 1u);
  // The background event goes out first and the counts follow it, so the counts are last and this
  // one stands just before them.
  EXPECT_EQ(sent.events[sent.events.size() - 2].name, "EVENT_APP_BACKGROUND");
  Application::setPaused(false);
  EXPECT_EQ(sent.events.back().name, "EVENT_APP_RESUME");
}

// Neither event is sent by a direct call: the first comes from the boot itself, the second from a
// notification that the booted controller listens for. The notification must therefore be posted
// after bootAnalytics().
TEST_F(WumbleAnalyticsCatalogueTest, TheBootReportsAFirstInstallAndTheSavesFoundCorrupt) {
  bootAnalytics();
  ASSERT_NE(last("EVENT_GAME_INSTALL"), nullptr);
  // The count is posted as std::int32_t, the same type in which it is read back from the record.
  NotificationServer::instance().postNotification("CorruptSavesFound", std::int32_t{3});
  const AnalyticsLog::Sent* corrupt = last("EVENT_CORRUPT_SAVES");
  ASSERT_NE(corrupt, nullptr);
  EXPECT_EQ(std::get<std::int32_t>(*corrupt->record.find("corrupt_saves_found")), 3);
}

}  // namespace
}  // namespace carom
