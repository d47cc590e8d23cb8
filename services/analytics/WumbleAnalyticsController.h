/*
 * Declares the operations that report game events to the analytics providers, together with the
 * event names and the state they share. An event goes through three stages: beginEvent clears the
 * record and tells whether the controller is ready, helpers such as setAdFields fill it, and send
 * passes it on under a name. That record belongs to the controller, so one event must be finished
 * before the next begins. Non-critical ids take another path: they are counted in nonCriticals and
 * later leave together in one event. Boot enters through bootstrap, while the scene callbacks and
 * the quit connection tie reporting to the app's lifetime.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "foundation/startup/IBootAnalytics.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsPurchase.h"
#include "services/analytics/NonCriticalCounts.h"

namespace carom {

// The game's analytics vocabulary: one operation per event, each building its record in the
// listed key order and sending it through the providers. Every operation returns silently while
// the controller is not ready. Also keeps the open, purchase and non-critical counters, and reports
// the app's pause, resume and quit. One in the scene, a member of the boot chain. Main thread only.
class WumbleAnalyticsController : public AnalyticsController, public IBootAnalytics {
 public:
  // Names the purchase counter. If this text changes, a count kept under the old key is no longer
  // found.
  static constexpr const char* PURCHASE_COUNT_KEY = "ALYT_PC";
  // Must stay different from PURCHASE_COUNT_KEY, or the two counters would share one entry.
  static constexpr const char* OPEN_COUNT_KEY = "ALYT_OC";

  // Holds both the names meant for send and the ids meant for logNonCriticalEvent. They have the
  // same type, so the compiler does not notice one used in place of the other. Compare them by
  // content, for instance through std::string_view, because == on two const char* values compares
  // addresses.
  struct Event {
    static constexpr const char* AD_OFFERED = "EVENT_AD_OFFERED";
    static constexpr const char* AD_OFFER_ACCEPTED = "EVENT_AD_OFFER_ACCEPTED";
    static constexpr const char* AD_WATCHED = "EVENT_AD_WATCHED";
    static constexpr const char* AD_STARTED = "EVENT_AD_STARTED";
    static constexpr const char* AD_FAILED = "EVENT_AD_FAILED";
    static constexpr const char* POST_AD_ACTION = "EVENT_POST_AD_ACTION";
    static constexpr const char* STORE_OPENED = "EVENT_STORE_OPENED";
    static constexpr const char* IAP_BOOTED = "EVENT_IAP_BOOTED";
    static constexpr const char* IAP_CLICKED = "EVENT_IAP_CLICKED";
    // The text says PURCHASED where the constant says SUCCESS, so a search of recorded events for
    // "EVENT_IAP_SUCCESS" does not match it.
    static constexpr const char* IAP_SUCCESS = "EVENT_IAP_PURCHASED";
    static constexpr const char* IAP_FAIL = "EVENT_IAP_FAIL";
    static constexpr const char* NOTIFICATIONS_ENABLED = "EVENT_NOTIFICATIONS_ENABLED";
    static constexpr const char* NOTIFICATIONS_CLICKED = "EVENT_NOTIFICATIONS_CLICKED";
    static constexpr const char* PUSH_NOTIFICATION_RECEIVED = "EVENT_PUSH_NOTIFICATION_RECEIVED";
    static constexpr const char* SOCIAL_SHARE = "EVENT_SOCIAL_SHARE";
    static constexpr const char* ACHIEVEMENT_COMPLETED = "EVENT_ACHIEVEMENT_COMPLETED";
    static constexpr const char* ACHIEVEMENT_CLAIMED = "EVENT_ACHIEVEMENT_CLAIMED";
    static constexpr const char* LEVEL_START = "EVENT_LEVEL_START";
    static constexpr const char* LEVEL_START_SPECIAL = "EVENT_LEVEL_START_SPECIAL";
    static constexpr const char* LEVEL_CONCLUDE = "EVENT_LEVEL_CONCLUDE";
    static constexpr const char* LEVEL_CONCLUDE_SPECIAL = "EVENT_LEVEL_CONCLUDE_SPECIAL";
    // Has no "EVENT_" prefix, unlike its neighbours, so the prefix cannot serve as a test for an
    // event name.
    static constexpr const char* FIRST_INTERACTION_COMPLETE = "FIRST_INTERACTION_COMPLETE";
    static constexpr const char* TUTORIAL_STARTED = "EVENT_TUTORIAL_STARTED";
    static constexpr const char* TUTORIAL_STEP = "EVENT_TUTORIAL_STEP";
    static constexpr const char* TUTORIAL_COMPLETED = "EVENT_TUTORIAL_COMPLETED";
    static constexpr const char* CONSUMABLE_ACQUIRED = "EVENT_CONSUMABLE_ACQUIRED";
    static constexpr const char* CONSUMABLE_SPENT = "EVENT_CONSUMABLE_SPENT";
    static constexpr const char* POWERUP_ACQUIRED = "EVENT_POWERUP_ACQUIRED";
    static constexpr const char* POWERUP_USED = "EVENT_POWERUP_USED";
    static constexpr const char* ITEM_ACQUIRED = "EVENT_ITEM_ACQUIRED";
    static constexpr const char* ITEM_USED = "EVENT_ITEM_USED";
    static constexpr const char* CHEST_REWARD = "EVENT_CHEST_REWARD";
    static constexpr const char* GAME_INSTALL = "EVENT_GAME_INSTALL";
    static constexpr const char* APP_OPEN = "EVENT_APP_OPEN";
    static constexpr const char* APP_CLOSED = "EVENT_APP_CLOSED";
    static constexpr const char* APP_BACKGROUND = "EVENT_APP_BACKGROUND";
    static constexpr const char* APP_RESUME = "EVENT_APP_RESUME";
    static constexpr const char* APP_NEEDS_UPDATE = "EVENT_APP_NEEDS_UPDATE";
    static constexpr const char* APP_NEEDS_UPDATE_PRESSED = "EVENT_APP_NEEDS_UPDATE_PRESSED";
    static constexpr const char* OUT_OF_HEARTS = "EVENT_OUT_OF_HEARTS";
    static constexpr const char* CROSS_PROMOTION = "EVENT_CROSS_PROMOTION";
    static constexpr const char* GROUP_DATA = "EVENT_GROUP_DATA";
    static constexpr const char* LANGUAGE_UPDATED = "EVENT_LANGUAGE_UPDATED";
    // The one event that carries the batched counts. The ids in the non-critical group below are
    // entries counted for it.
    static constexpr const char* NON_CRITICAL = "EVENT_NONCRITICAL";
    static constexpr const char* AB_TEST_JOIN = "EVENT_ABTESTJOIN";
    static constexpr const char* AB_TEST_LEAVE = "EVENT_ABTESTLEAVE";
    static constexpr const char* CORRUPT_SAVE = "EVENT_CORRUPT_SAVES";

    // Non-critical ids.
    static constexpr const char* CRAFTING_PATTERN_CREATE = "EVENT_PATTERN_CREATE";
    // The id before this one begins with "EVENT_" and this one does not, so non-critical ids
    // cannot be recognised by prefix either.
    static constexpr const char* CRAFTING_PATTERN_CREATE_FULLY = "CRAFTING_PATTERN_CREATE_FULLY";
    static constexpr const char* CRAFTING_PANEL_OPEN = "EVENT_CRAFTING_PANEL_OPEN";
    static constexpr const char* OPTIONS_BUTTON_OTHERGAMES = "OPTIONS_OTHERGAMES";
    static constexpr const char* OPTIONS_BUTTON_SUPPORT = "OPTIONS_SUPPORT";
    static constexpr const char* OPTIONS_BUTTON_PRIVACY = "OPTIONS_PRIVACY";
    static constexpr const char* OPTIONS_BUTTON_MUSIC = "OPTIONS_MUSIC";
    static constexpr const char* OPTIONS_BUTTON_SOUND = "OPTIONS_SOUND";
    static constexpr const char* OPTIONS_BUTTON_CREDITS = "OPTIONS_CREDITS";
    static constexpr const char* OPTIONS_BUTTON_FACEBOOK_LINK = "OPTIONS_FACEBOOK_LINK";
    static constexpr const char* OPTIONS_BUTTON_TWITTER_LINK = "OPTIONS_TWITTER_LINK";
    static constexpr const char* OPTIONS_BUTTON_BATTERY = "OPTIONS_BATTERY";
    static constexpr const char* OPTIONS_BUTTON_SHAKE = "OPTIONS_SHAKE";
    static constexpr const char* OPTIONS_BUTTON_CONTROL = "OPTIONS_CONTROL";
    static constexpr const char* SPECIAL_OFFER_NO_BILLER = "SPECIAL_OFFER_NO_BILLER";
    static constexpr const char* LOW_FREE_STORAGE = "LOW_FREE_STORAGE";
    static constexpr const char* CALENDAR_OPENED = "CALENDAR_OPENED";
    static constexpr const char* CALENDAR_FREEGIFT = "CALENDAR_FREE_GIFT_OPENED";
    static constexpr const char* CALENDAR_IAP_PURCHASE = "CALENDAR_OFFER_PURCHASED";
  };

  // The shared instance, searched for in the scene when none is known; none, with an error log,
  // when the scene has none. Callers skip the event then.
  static WumbleAnalyticsController* instance();

  // The completion arrives by value, so the implementation can keep it and call it after this
  // function has returned.
  void bootstrap(BootCompletion completion) override;

  // The final boot step's events.
  void sendAppOpened() override { logEventAppOpened(); }
  // Forwards to the log operation, so a caller that knows only the base interface produces the
  // same event as a direct call. A change to logEventAppNeedsUpdate therefore reaches the boot
  // step too.
  void sendAppNeedsUpdate() override { logEventAppNeedsUpdate(); }

  // App lifetime.
  void logEventGameInstalled();
  void logEventAppOpened();
  void logEventAppClosed();
  void logEventAppBackground();
  void logEventAppResume();
  void logEventAppNeedsUpdate();
  void logEventAppNeedsUpdateDidPress();
  // The std::string_view parameters here and below do not own their text. It must stay valid
  // during the call, need not end in a null character, and has to be copied if it is kept for
  // longer.
  void logEventCrossPromotion(std::string_view gameID);
  void logEventLanguageUpdated(std::string_view language);
  void logCorruptSavesFound(int corruptSavesFound);

  // Economy.
  void logEventConsumableAcquired(std::string_view itemID, int amount, int balance, bool hardCurrency,
                                  std::string_view source);
  // amount comes before balance, as in logEventConsumableAcquired. Both are plain ints, so swapped
  // arguments compile without a warning.
  void logEventConsumableSpent(std::string_view itemID, int amount, int balance);
  // Takes three ints in a row: acquired, total, then coin cost. Gaining 3 for a total of 5 at a
  // cost of 100 is passed as 3, 5, 100. logEventItemAcquired and the private sendItemAcquired use
  // the same order, so change the three together.
  void logEventPowerupAcquired(std::string_view itemID, int amountAcquired, int amountTotal, int coinCost,
                               std::string_view source);
  // Has the same parameters as logEventItemUsed. The private sendItemUsed takes them too, with an
  // event name in front and a flag behind.
  void logEventPowerupUsed(std::string_view itemID, int amountUsed, int amountTotal);
  void logEventItemAcquired(std::string_view itemID, int amountAcquired, int amountTotal, int coinCost,
                            std::string_view source);
  void logEventItemUsed(std::string_view itemID, int amountUsed, int amountTotal);
  void logEventChestReward(std::string_view source, int amountCoins, std::string_view otherRewards);
  void logEventOutOfHearts(int levelNumber, std::string_view revision, std::string_view mapID);
  void logEventAchievementCompleted(std::string_view achievementID);
  // `reward` is the achievement's reward text ("coins:50" pays coins).
  void logEventAchievementClaimed(std::string_view achievementID, std::string_view reward);

  // Levels and onboarding.
  void logEventLevelStart(int levelNumber, std::string_view revision, std::string_view mapID);
  // Identified by a text id alone, whereas logEventLevelStart takes a number, a revision and a map
  // id.
  void logEventSpecialLevelStart(std::string_view levelID);
  // result: "W" won, "L" lost, "X" left.
  void logEventLevelConclude(int levelNumber, std::string_view result, int score, int stars, std::string_view revision,
                             std::string_view mapID);
  void logEventOnboardingStep(int stepNumber, std::string_view stepID, std::string_view onboardingID);
  void logEventTutorialStart(std::string_view tutorialID);
  void logEventTutorialComplete(std::string_view tutorialID, float seconds);
  void logEventFirstInteractionComplete();

  // Store and purchases. A null purchase logs an error and sends nothing.
  void logEventIAPBooted(bool success, float billerBootTime, float billerStartTime);
  void logEventIAPClicked(std::string_view itemID);
  // The product is a pointer so that a failure without one can still be passed in and handled.
  // Leaving out itemIdOverride gives an empty view, which has the same length as an explicitly
  // passed empty text.
  void logIAPFail(const AnalyticsPurchase* product, std::string_view reason, std::string_view itemIdOverride = {});
  void logIAPSuccess(const AnalyticsPurchase* product, std::string_view itemIdOverride = {});
  void logEventStoreOpened();

  // Adverts.
  void logEventAdOffered(bool rewarded, std::string_view placementName);
  // Unlike the other advert operations, this one has no rewarded argument, so the caller cannot
  // state it here.
  void logEventAdOfferAccepted(std::string_view placementName);
  void logEventAdStarted(bool rewarded, std::string_view placementName);
  void logEventAdCompleted(bool rewarded, std::string_view placementName);
  void logEventAdFailed(bool rewarded, std::string_view placementName, std::string_view reason);
  void logEventPostAdAction(bool rewarded, std::string_view placementName);

  // Notifications, sharing, groups and tests.
  void logEventPlayerEnabledNotifications();
  void logEventPlayerClickedNotification(std::string_view notificationID);
  void logEventPushNotificationReceived(std::string_view pushCampaignId, bool wasOpenedFromSystemTray);
  void logEventSocialShare();
  // std::map holds one value per key and iterates in ascending key order, so the same groups are
  // visited in the same order however they were inserted.
  void logEventReportPlayerGroups(const std::map<std::string, std::string>& groupData);
  void logEventABTestJoined(std::string_view testID);
  void logEventABTestLeave(std::string_view testID);

  // Non-critical counts: sent as one "EVENT_NONCRITICAL" once more than nine ids are held, and
  // when the app goes to the background.
  void logNonCriticalEvent(std::string_view eventID);
  // Both arguments are text, so a swapped id and context still compile. The size limit is passed
  // by the tenth held id: nine wait, ten are sent.
  void logNonCriticalEvent(std::string_view eventID, std::string_view context);
  // Being public, it also lets a caller send the held counts before the limit is reached.
  void sendNonCriticalEvents();

  // Sets "analytics use compound levelID" when the configuration wants compound ids; never clears it.
  static void checkForCompoundLevelID();

 protected:
  void awake() override;
  void onDestroy() override;
  // One callback serves both directions: paused is true on the way to the background and false on
  // the return.
  void onApplicationPause(bool paused) override;

 private:
  // Clears the record for a new event; false when the controller is not ready.
  bool beginEvent();
  // Comes last for each event and needs a beginEvent that returned true. Fields added afterwards
  // miss this event and are cleared by the next beginEvent.
  bool send(const char* eventName);
  // An event of the balances alone; `optional` leaves a missing controller's balance empty.
  void sendBalances(const char* eventName, bool optional = false);
  // The caller chooses the key under which the text is recorded, so events that differ only in
  // name and in that one field can share this helper.
  void sendTextWithOpenCount(const char* eventName, const char* key, std::string_view text);
  // Takes no arguments, which matches the empty argument list of Signal<>, the type behind
  // quitConnection_.
  void appDidQuit();
  // Call it between beginEvent and send, since beginEvent would clear what it sets. The order is
  // placement first and rewarded second, the reverse of the public advert operations. Swapping
  // them does not compile, because a bool does not convert to std::string_view.
  void setAdFields(std::string_view placementName, bool rewarded);
  void sendItemAcquired(const char* eventName, std::string_view itemID, int amountAcquired, int amountTotal,
                        int coinCost, std::string_view source);
  // withObjective lets callers that share this helper differ in content as well as in event name.
  void sendItemUsed(const char* eventName, std::string_view itemID, int amountUsed, int amountTotal,
                    bool withObjective);

  // Keeps the counts between calls of logNonCriticalEvent until sendNonCriticalEvents takes them.
  NonCriticalCounts nonCriticals;
  // Stays 0 until a connection is stored. A handler bound to this controller must not be called
  // once the controller is gone.
  Signal<>::Connection quitConnection_ = 0;
  std::vector<NotificationSubscription> observers_;

  // An inline static is one object for the whole program although it is defined in a header. It
  // starts without a controller, which is when instance() turns to the scene.
  static inline Ref<WumbleAnalyticsController> shared_;
};

}  // namespace carom
