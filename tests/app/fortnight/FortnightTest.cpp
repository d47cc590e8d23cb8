#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/catalogue/EconomyController.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/hearts/LifeController.h"
#include "economy/shop/ShopPanel.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/Physics2DBall.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/dailies/DailySeededInfoPanel.h"
#include "screens/dailies/DailySeededSuccessPanel.h"
#include "screens/dailies/DailyChallengeInfoPanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/options/OptionsPanel.h"
#include "screens/progress/ProgressPanel.h"
#include "services/backend/GameSparksController.h"
#include "services/backend/server/LeaderboardCode.h"
#include "services/redeem/SupportRedeemPanel.h"
#include "tests/app/fortnight/FortnightBackend.h"
#include "services/adverts/LocalAdvertPanel.h"
#include "tests/app/fortnight/FortnightPlayer.h"
#include "tests/support/ScreenTaps.h"
#include "ui/audio/SoundController.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEventModeIntroduction = "EventModeIntroductionPanel";
constexpr const char* kRateTheGame = "RateOurGamePanel";
constexpr const char* kEventCallout = "EventCalloutPanel";
constexpr const char* kSpecialOffer = "SpecialOfferPanel";
constexpr const char* kPatternOffer = "PatternPurchasePanel";
constexpr const char* kPatternLastChance = "PatternLastChancePanel";

DateTime at(const char* when) { return GameCalendar::parseDate(when); }

// "can,0,bou,1,..." as counts by abbreviation.
std::map<std::string, int> countsOf(const std::string& inventory) {
  std::map<std::string, int> counts;
  std::stringstream words(inventory);
  for (std::string name, count; std::getline(words, name, ',') && std::getline(words, count, ',');)
    counts[name] = std::stoi(count);
  return counts;
}

// The level after which the first map chest stands.
constexpr int kChestLevel = 8;

// A new player's first fortnight, one session after another over the same saved files. Each day's
// function plays one session and checks what it left; `held` is what the player held when the last
// session quit, which the next boot must find again. Every session plays against the one local
// backend, which must hold what each session left (see leave).
class FortnightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.running());
    std::string pattern = (fs::temp_directory_path() / "carom-fortnight-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    saved = pattern;
    fs::remove_all(fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "fortnight");
  }
  void TearDown() override { fs::remove_all(saved); }

  // Boots the next session over the saved files and checks that it finds what the last one left.
  void resume(FortnightPlayer& player) {
    ASSERT_TRUE(player.boot()) << "the boot never ended";
    ASSERT_TRUE(player.onTheMap()) << "a returning player starts on the map, not " << FortnightPlayer::topPanel();
    // The hearts that came back while away are counted at the hearts' next tick.
    player.pause(2);
    answerPrompts(player, "resume");
    Holdings now = FortnightPlayer::holdings();
    // Hearts come back while the game is closed.
    EXPECT_GE(now.hearts, held.hearts);
    now.hearts = held.hearts;
    EXPECT_EQ(now, held) << "the saved files hold what the last session left";
  }
  // Quits, and checks the backend's rows against what the game showed: every session plays on the
  // account the first one's device login made.
  void leave(FortnightPlayer& player) {
    held = FortnightPlayer::holdings();
    const OnlineRecord record = FortnightBackend::recordOfTheGame();
    ASSERT_TRUE(player.quit(saved)) << "the game did not quit from the map";
    if (account.empty()) account = record.userId;
    EXPECT_EQ(record.userId, account) << player.session() << " plays on the player's one account";
    backend.expectHolds(record, player.session());
  }

  // Opens the level from the map, plays it to the outcome wanted and goes back to the map.
  void playFromTheMap(FortnightPlayer& player, int level, bool win, const char* pictures) {
    ASSERT_TRUE(player.pressLevel(level)) << level;
    ASSERT_TRUE(player.showing(LevelDetailPanel::kPanelName))
        << level << " on " << FortnightPlayer::topPanel() << FortnightPlayer::buttonsShowing();
    player.screenshot(std::string(pictures) + "_detail");
    const int heartsBefore = LifeController::instance()->livesLeft();
    const int starsBefore = PlaytimeOverseer::instance()->starCount();
    ASSERT_TRUE(player.press(LevelDetailPanel::kPanelName, "Play")) << level;
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), level);
    player.pause(2);
    player.screenshot(std::string(pictures) + "_level");
    const LevelOutcome outcome = player.playLevel(win);
    ASSERT_EQ(outcome, win ? LevelOutcome::won : LevelOutcome::lost) << "level " << level;
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    if (win) {
      player.screenshot(std::string(pictures) + "_won");
      EXPECT_GE(director->starsEarnedThisLevel(), 1);
      const std::string map = MapController::instance()->mapID().value_or("main");
      EXPECT_EQ(LevelController::instance()->totalStarsEarnedOnLevel(level, map), director->starsEarnedThisLevel());
      EXPECT_GE(LevelController::instance()->highestLevelCompleted(map), level);
      ASSERT_TRUE(player.press(GameSuccessPanel::kPanelName, "Continue"));
    } else {
      player.screenshot(std::string(pictures) + "_lost");
      EXPECT_EQ(director->starCount(), starsBefore) << "a lost level earns no stars";
      ASSERT_TRUE(player.press(GameOverPanel::kPanelName, "Map"));
    }
    answerPrompts(player, pictures);
    ASSERT_TRUE(player.onTheMap()) << "back on the map after level " << level << ", not "
                                   << FortnightPlayer::topPanel();
    EXPECT_EQ(LifeController::instance()->livesLeft(), heartsBefore - (win ? 0 : 1))
        << "a win gives its heart back, a loss keeps it";
  }

  // The prompts a player may meet on the way back to the map, each answered and noted.
  void answerPrompts(FortnightPlayer& player, const std::string& pictures) {
    struct Prompt {
      const char* panel;
      // The button's own panel and name.
      const char* answerOn;
      const char* answer;
    };
    static constexpr Prompt kPrompts[] = {{kRateTheGame, kRateTheGame, "LaterButton"},
                                          {kEventModeIntroduction, kEventModeIntroduction, "OkButton"},
                                          {kSpecialOffer, "UI Root", "CloseButton"},
                                          {kPatternOffer, kPatternOffer, "MaybeLaterButton"},
                                          {kPatternLastChance, kPatternLastChance, "OfferGone"}};
    for (int seen = 0; seen < 4; ++seen) {
      const Prompt* shown = nullptr;
      player.waitFor(
          [&] {
            for (const Prompt& prompt : kPrompts)
              if (MenuController::panelIsShowing(prompt.panel)) shown = &prompt;
            return shown != nullptr || FortnightPlayer::topPanel() == MapPanel::kPanelName;
          },
          5);
      if (shown == nullptr) {
        // The map shows first; a prompt may follow it a few moments later.
        player.waitFor(
            [&] {
              for (const Prompt& prompt : kPrompts)
                if (MenuController::panelIsShowing(prompt.panel)) shown = &prompt;
              return shown != nullptr;
            },
            5);
        if (shown == nullptr) return;
      }
      player.screenshot(pictures + "_" + shown->panel);
      promptsMet.push_back(shown->panel);
      ASSERT_TRUE(player.press(shown->answerOn, shown->answer));
      ASSERT_TRUE(player.gone(shown->panel));
    }
  }

  // A reveal of what was granted: opened, looked at and claimed, page after page.
  void openTheChest(FortnightPlayer& player, const std::string& pictures) {
    ASSERT_TRUE(player.showing(ChestOpenPanel::kPanelName)) << pictures;
    for (int page = 0; page < 4 && MenuController::panelIsShowing(ChestOpenPanel::kPanelName); ++page) {
      ASSERT_TRUE(player.press(ChestOpenPanel::kPanelName, "OpenButton")) << pictures;
      ASSERT_TRUE(
          player.waitFor([] { return ScreenTaps::element(ChestOpenPanel::kPanelName, "ClaimButton") != nullptr; }, 10));
      player.pause(1);
      player.screenshot(pictures + (page == 0 ? "" : "_" + std::to_string(page + 1)));
      ASSERT_TRUE(player.press(ChestOpenPanel::kPanelName, "ClaimButton"));
      player.pause(2);
    }
    ASSERT_TRUE(player.gone(ChestOpenPanel::kPanelName)) << pictures;
  }

  // Monday evening, the first launch: level 1's lessons and its win, level 2 won, level 3 lost.
  void firstEvening() {
    FortnightPlayer player({}, "01_monday_first_launch", at("2026-12-28 06:00:00 pm"));
    ASSERT_TRUE(player.boot());
    ASSERT_TRUE(player.showing(OnboardingV3Panel::kPanelName)) << "a first launch opens the lessons";
    EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), 1);
    player.pause(3);
    player.screenshot("lesson");
    ASSERT_EQ(player.playLevel(true), LevelOutcome::won) << "the lessons' level";
    EXPECT_GE(player.lessonsAnswered, 7) << "the lessons were gone through";
    EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete));
    player.screenshot("level1_won");
    ASSERT_TRUE(player.press(GameSuccessPanel::kPanelName, "Continue"));
    ASSERT_TRUE(player.onTheMap());
    player.screenshot("map");
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 1);
    EXPECT_EQ(LifeController::instance()->livesLeft(), LifeController::instance()->maxLives());

    playFromTheMap(player, 2, true, "level2");
    playFromTheMap(player, 3, false, "level3");
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 2);
    EXPECT_EQ(player.analyticsEvents("EVENT_LEVEL_START"), 3);
    leave(player);
  }

  // Tuesday morning: the heart lost last night has come back; level 3 won this time, which opens the
  // daily free gift; level 4 won.
  void secondMorning() {
    FortnightPlayer player(saved, "02_tuesday_morning", at("2026-12-29 08:00:00 am"));
    resume(player);
    EXPECT_EQ(LifeController::instance()->livesLeft(), LifeController::instance()->maxLives())
        << "a night refills the hearts";
    player.screenshot("map");
    EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "no gift before level 3 is won";
    playFromTheMap(player, 3, true, "level3");
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 3);
    EXPECT_EQ(promptsMet, std::vector<std::string>{kEventModeIntroduction}) << "the map tells that events are coming";
    player.screenshot("map_with_gift");

    int claimed = 0;
    NotificationServer::instance().addObserver(GameObject::create("GiftWatcher"), FreeGiftPanel::kClaimedNotification,
                                               NotificationServer::SimpleAction([&claimed] { ++claimed; }));
    const Holdings before = FortnightPlayer::holdings();
    ASSERT_TRUE(player.press("UI Root", "FreeGiftButton"));
    ASSERT_TRUE(player.showing(FreeGiftPanel::kPanelName));
    player.screenshot("free_gift");
    ASSERT_TRUE(player.press(FreeGiftPanel::kPanelName, "FreeGiftCrate4"));
    player.pause(3);
    player.screenshot("free_gift_opened");
    EXPECT_NE(FortnightPlayer::holdings(), before) << "the crate's gift was granted";
    EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "claimed for today";
    ASSERT_TRUE(player.press(FreeGiftPanel::kPanelName, "ClaimButton"));
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.gone(FreeGiftPanel::kPanelName));
    EXPECT_EQ(claimed, 1);

    playFromTheMap(player, 4, true, "level4");
    leave(player);
  }

  // Tuesday evening: the chat that stands after level 4, the calendar's day, level 5 won, level 6
  // lost after a continue paid with coins.
  void secondEvening() {
    FortnightPlayer player(saved, "03_tuesday_evening", at("2026-12-29 07:30:00 pm"));
    resume(player);
    player.screenshot("map");
    ASSERT_FALSE(NarrativeController::hasNarrativeBeenSeen(4));
    ASSERT_TRUE(player.press("MapRect", "MapNarrative-[4]"));
    ASSERT_TRUE(player.showing(NarrativeChatPanel::kPanelName));
    player.pause(4);
    player.screenshot("chat");
    ASSERT_TRUE(player.press(NarrativeChatPanel::kPanelName, "TapTarget"));
    player.pause(2);
    if (MenuController::panelIsShowing(NarrativeChatPanel::kPanelName)) {
      ASSERT_TRUE(player.press(NarrativeChatPanel::kPanelName, "TapTarget"));
    }
    ASSERT_TRUE(player.onTheMap());
    EXPECT_TRUE(NarrativeController::hasNarrativeBeenSeen(4));

    ASSERT_TRUE(player.press(MapPanel::kPanelName, "CalendarButton"));
    ASSERT_TRUE(player.showing(CalendarPanel::kPanelName));
    player.screenshot("calendar");
    // Today's gift: a freeze.
    const std::string before = PowerupController::inventorySummaryAbbreviated();
    ASSERT_TRUE(player.press(CalendarPanel::kPanelName, "GetOfferButton"));
    player.pause(3);
    openTheChest(player, "calendar_gift");
    EXPECT_EQ(PowerupController::inventorySummaryAbbreviated(), "can,0,bou,0,sup,0,bom,0,mal,0,shu,0,fre,1")
        << "the calendar's freeze";
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap());

    playFromTheMap(player, 5, true, "level5");

    // Level 6 lost, after a continue bought with the player's coins.
    player.declineContinueOffers = false;
    ASSERT_TRUE(player.pressLevel(6));
    ASSERT_TRUE(player.showing(LevelDetailPanel::kPanelName));
    ASSERT_TRUE(player.press(LevelDetailPanel::kPanelName, "Play"));
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    ASSERT_EQ(PlaytimeOverseer::instance()->coinCount(), 100) << "the coins of the gifts so far";
    ASSERT_EQ(player.playLevel(false), LevelOutcome::continueOffered);
    player.screenshot("level6_continue_for_coins");
    ASSERT_TRUE(player.press(ContinuePanel::kPanelName, "Continue"));
    ASSERT_TRUE(player.gone(ContinuePanel::kPanelName));
    EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), 0) << "the first continue costs 100 coins";
    EXPECT_EQ(PlaytimeOverseer::instance()->continuesUsedThisLevel(), 1);
    player.declineContinueOffers = true;
    ASSERT_EQ(player.playLevel(false), LevelOutcome::lost);
    player.screenshot("level6_lost");
    ASSERT_TRUE(player.press(GameOverPanel::kPanelName, "Map"));
    ASSERT_TRUE(player.onTheMap());
    leave(player);
  }

  // Wednesday: the spring fair's first level from the events' callout; the pattern level 6 dropped,
  // crafted from the ingredients the levels dropped, from the bottom bar; the options (music off,
  // German).
  void wednesday() {
    FortnightPlayer player(saved, "04_wednesday", at("2026-12-30 12:30:00 pm"));
    resume(player);
    // The map tells of the spring fair; its button leads to the events.
    ASSERT_TRUE(player.showing(kEventCallout, 6)) << FortnightPlayer::topPanel();
    player.screenshot("event_callout");
    ASSERT_TRUE(player.press(kEventCallout, "EventsButton"));
    ASSERT_TRUE(player.showing(EventsListPanel::kPanelName));
    player.pause(2);
    player.screenshot("events");
    ASSERT_TRUE(player.press(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "springfair01"));
    ASSERT_TRUE(player.onTheMap());
    EXPECT_EQ(MapController::instance()->mapID(), std::optional<std::string>("springfair01"));
    player.screenshot("fair_map");
    const int mainCompleted = LevelController::instance()->highestLevelCompleted(std::nullopt);
    playFromTheMap(player, 1, true, "fair_level1");
    const TimedEventMeta& fair = *EventsController::ifPresent()->timedEventMetaWithId("springfair01");
    EXPECT_EQ(fair.highestLevelCompleted, 1);
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(std::nullopt), mainCompleted);

    // Back on the main map: the crafting, then the options (music off, and German).
    ASSERT_TRUE(player.press("SafeArea", "Map"));
    ASSERT_TRUE(player.waitFor([] { return MapController::instance()->mapID().value_or("main") == "main"; }, 10))
        << MapController::instance()->mapID().value_or("main");
    ASSERT_TRUE(player.onTheMap());
    // The pattern level 6 dropped was revealed as last night's session closed: the bottom bar's
    // crafting button opens it, and the feathers and the spring the levels dropped make it.
    CraftingController* crafting = CraftingController::instance();
    ASSERT_TRUE(crafting->patternIsUnlocked("pattern_beachball")) << "level 6 drops the first pattern";
    ASSERT_TRUE(player.press("SafeArea", "Crafting"));
    ASSERT_TRUE(player.showing(CraftingPanel::kPanelName));
    ASSERT_TRUE(player.waitFor([] { return ScreenTaps::element(CraftingPanel::kPanelName, "Create") != nullptr; }, 3));
    player.screenshot("crafting");
    ASSERT_TRUE(player.press(CraftingPanel::kPanelName, "Create"));
    player.pause(4);
    player.screenshot("crafting_created");
    EXPECT_TRUE(crafting->patternIsCrafted("pattern_beachball"));
    // The reveal chooses the new pattern; the select button left is the classic ball's.
    EXPECT_EQ(FortnightPlayer::holdings().pattern, "pattern_beachball");
    ASSERT_TRUE(player.press("SafeArea", "Map"));
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();

    ASSERT_TRUE(player.press("TopBar", "Options"));
    ASSERT_TRUE(player.showing(OptionsPanel::kPanelName));
    player.screenshot("options");
    ASSERT_TRUE(player.press(OptionsPanel::kPanelName, "musicButton"));
    // Each press shows the next language once it has been handled.
    for (int press = 0; press < 10 && LocalizationController::instance()->currentLanguage != Language::German; ++press) {
      ASSERT_TRUE(player.press(OptionsPanel::kPanelName, "LanguageNext"));
      player.test.step(2);
    }
    EXPECT_FALSE(SoundController::isMusicOn());
    EXPECT_EQ(LocalizationController::instance()->currentLanguage, Language::German);
    player.screenshot("options_german");
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap());
    player.screenshot("map_german");
    leave(player);
  }

  // Thursday: coins bought in the shop from the local store.
  void thursday() {
    FortnightPlayer player(saved, "05_thursday", at("2026-12-31 10:00:00 am"));
    resume(player);
    ASSERT_TRUE(player.waitFor([] { return EconomyController::canMakePurchase(); }, 10)) << "the local store";
    ASSERT_TRUE(player.press("UI Root", "Shop"));
    ASSERT_TRUE(player.showing(ShopPanel::kPanelName));
    player.screenshot("shop");
    const int coins = PlaytimeOverseer::instance()->coinCount();
    ASSERT_TRUE(player.scrollTo(ShopPanel::kPanelName, "buy_coins_pack_small"));
    player.screenshot("shop_coin_pack");
    ASSERT_TRUE(player.press(ShopPanel::kPanelName, "buy_coins_pack_small"));
    ASSERT_TRUE(player.showing(AreYouSurePopup::kPanelName)) << "a purchase asks first";
    player.screenshot("shop_confirm");
    ASSERT_TRUE(player.press(AreYouSurePopup::kPanelName, "Yes"));
    ASSERT_TRUE(player.waitFor([&] { return PlaytimeOverseer::instance()->coinCount() == coins + 500; }, 10));
    EXPECT_EQ(EconomyController::instance()->economyItemPurchaseCount("coins_pack_small"), 1);
    openTheChest(player, "shop_purchase");
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    leave(player);
  }

  // New Year's Day: back from the fair to the main map, past the special offer; levels 6 and 7 won.
  void newYearsDay() {
    FortnightPlayer player(saved, "06_friday_new_year", at("2027-01-01 11:00:00 am"));
    resume(player);
    if (MapController::instance()->mapID().value_or("main") != "main") {
      // The boot opened the fair's map again: the bottom bar's map button leads to the main one.
      ASSERT_TRUE(player.press("SafeArea", "Map"));
      ASSERT_TRUE(player.waitFor([] { return MapController::instance()->mapID().value_or("main") == "main"; }, 10));
      ASSERT_TRUE(player.onTheMap());
      answerPrompts(player, "main_map");
    }
    player.screenshot("map");
    for (int level = 6; level <= 7; ++level) {
      playFromTheMap(player, level, true, ("level" + std::to_string(level)).c_str());
      if (HasFatalFailure()) return;
    }
    leave(player);
  }

  // Saturday: the levels up to 8 won, 8 with the bomb it introduces; the chest that stands after
  // level 8 opened; a completed achievement collected from the progress screen.
  void saturday() {
    FortnightPlayer player(saved, "07_saturday", at("2027-01-02 10:30:00 am"));
    resume(player);
    player.screenshot("map");
    const int bombsBefore = countsOf(FortnightPlayer::holdings().inventory)["bom"];
    for (int level = LevelController::instance()->highestLevelCompleted() + 1; level <= kChestLevel; ++level) {
      const int answered = player.lessonsAnswered;
      playFromTheMap(player, level, true, ("level" + std::to_string(level)).c_str());
      if (HasFatalFailure()) return;
      if (level == kChestLevel) {
        EXPECT_GT(player.lessonsAnswered, answered) << "level 8 introduces the bomb";
      }
    }
    // The introduction gives two bombs and its lesson throws one.
    EXPECT_EQ(countsOf(FortnightPlayer::holdings().inventory)["bom"], bombsBefore + 1);

    // The chest after level 8: 100 coins, a bomb and a freeze.
    const std::string chestKey = "chest_" + std::to_string(kChestLevel);
    EXPECT_FALSE(GameStateController::playerKeyExists(chestKey));
    const Holdings beforeChest = FortnightPlayer::holdings();
    player.screenshot("map_chest_ready");
    ASSERT_TRUE(player.press("MapRect", "MapChest-[" + std::to_string(kChestLevel) + "]"));
    openTheChest(player, "map_chest");
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    player.screenshot("map_chest_opened");
    Holdings afterChest = FortnightPlayer::holdings();
    EXPECT_TRUE(GameStateController::playerKeyExists(chestKey)) << "an opened chest stays opened";
    EXPECT_EQ(afterChest.coins, beforeChest.coins + 100);
    EXPECT_EQ(countsOf(afterChest.inventory)["bom"], countsOf(beforeChest.inventory)["bom"] + 1);
    EXPECT_EQ(countsOf(afterChest.inventory)["fre"], countsOf(beforeChest.inventory)["fre"] + 1);

    collectAnAchievement(player);
    if (HasFatalFailure()) return;
    leave(player);
  }

  // The progress screen's achievements: the top one waiting is collected, and its reward shows in
  // the wallet or the inventory.
  void collectAnAchievement(FortnightPlayer& player) {
    ASSERT_TRUE(player.press("UI Root", "Progress"));
    ASSERT_TRUE(player.showing(ProgressPanel::kPanelName));
    player.pause(1);
    player.screenshot("achievements");
    // The top row waiting to be collected (they come first).
    AchievementHandler* waiting = nullptr;
    float top = 0.0f;
    for (AchievementFrame* row : findObjectsOfType<AchievementFrame>()) {
      const RectTransform* button =
          row->isReadyToCollect()
              ? ScreenTaps::element(ProgressPanel::kPanelName, "collect_" + row->myAchievement->achievementID())
              : nullptr;
      if (button == nullptr || button->screenRect().center().y < top) continue;
      top = button->screenRect().center().y;
      waiting = row->myAchievement.get();
    }
    ASSERT_NE(waiting, nullptr) << "the week's play completed an achievement";
    const std::string id = waiting->achievementID();
    const std::string reward = waiting->reward();
    const Holdings before = FortnightPlayer::holdings();
    ASSERT_TRUE(player.press(ProgressPanel::kPanelName, "collect_" + id)) << id;
    openTheChest(player, "achievement_reward");
    EXPECT_TRUE(AchievementController::instance()->handlerWithID(id)->isCompleteAndCollected()) << id;
    const Holdings after = FortnightPlayer::holdings();
    // The reward reads "coins:250 bomb:1": coins, or a powerup's or boost's id, and a count.
    std::istringstream pieces(reward);
    for (std::string piece; pieces >> piece;) {
      const std::size_t colon = piece.find(':');
      ASSERT_NE(colon, std::string::npos) << reward;
      const std::string item = piece.substr(0, colon);
      const int amount = std::stoi(piece.substr(colon + 1));
      if (item == "coins") {
        EXPECT_EQ(after.coins, before.coins + amount) << reward;
      } else {
        const std::string shortName = item.substr(0, 3);
        EXPECT_EQ(countsOf(after.inventory)[shortName], countsOf(before.inventory)[shortName] + amount) << reward;
      }
    }
    player.screenshot("achievements_collected");
    ASSERT_TRUE(player.press("SafeArea", "Map"));
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
  }

  // Sunday: the next level played with the crafted beach ball, lost with coin continues while the
  // coins last and tried again until, a few coins short, a rewarded advert pays for the continue.
  void sunday() {
    FortnightPlayer player(saved, "08_sunday", at("2027-01-03 04:00:00 pm"));
    resume(player);
    player.screenshot("map");
    EXPECT_EQ(FortnightPlayer::holdings().pattern, "pattern_beachball") << "the crafted ball stays chosen";
    const int level = LevelController::instance()->highestLevelCompleted() + 1;
    const int hearts = LifeController::instance()->livesLeft();
    startLevel(player, level, "level");
    if (HasFatalFailure()) return;

    // The balls in flight wear the beach ball.
    const Sprite beachBall = CraftingController::instance()->patternWithID("pattern_beachball")->svg();
    int ballsSeen = 0;
    player.afterEachThrow = [&] {
      const int before = ballsSeen;
      for (const Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) {
        if (!ball->gameObject()->activeInHierarchy() || ball->ballType() != BallType::standard || !ball->geo) continue;
        ++ballsSeen;
        EXPECT_EQ(ball->geo->sprite.vector, beachBall.vector) << "a thrown ball wears the crafted pattern";
      }
      if (before == 0 && ballsSeen > 0) player.screenshot("beach_balls_thrown");
    };

    // Lost with coin continues as long as they are paid for; a few coins short, the offer turns to
    // all the coins and an advert. The level is tried again until it does.
    player.declineContinueOffers = false;
    bool advertOffered = false;
    int tries = 1;
    for (int attempt = 0; attempt < 4 && !advertOffered; ++attempt) {
      if (attempt > 0) {
        startLevel(player, level, "level_again");
        if (HasFatalFailure()) return;
        ++tries;
      }
      for (int offer = 0; offer < 4 && !advertOffered; ++offer) {
        const LevelOutcome outcome = player.playLevel(false);
        if (outcome == LevelOutcome::lost) break;
        ASSERT_EQ(outcome, LevelOutcome::continueOffered);
        const int coins = PlaytimeOverseer::instance()->coinCount();
        const int cost = findObjectOfType<ContinuePanel>()->continueCost;
        advertOffered = ScreenTaps::element(ContinuePanel::kPanelName, "ContinueWithAd") != nullptr;
        if (advertOffered) {
          EXPECT_LT(coins, cost);
          EXPECT_LE(cost - coins, 50) << "the advert makes up for a few coins only";
          continueForAnAdvert(player);
          if (HasFatalFailure()) return;
        } else if (coins >= cost) {
          player.screenshot("continue_for_coins");
          ASSERT_TRUE(player.press(ContinuePanel::kPanelName, "Continue"));
          ASSERT_TRUE(player.gone(ContinuePanel::kPanelName));
          EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), coins - cost);
        } else {
          player.screenshot("continue_out_of_coins");
          ASSERT_TRUE(player.press(ContinuePanel::kPanelName, "NoThanks"));
          ASSERT_TRUE(player.showing(GameOverPanel::kPanelName));
          break;
        }
      }
      if (!advertOffered) {
        ASSERT_TRUE(player.showing(GameOverPanel::kPanelName)) << FortnightPlayer::topPanel();
        ASSERT_TRUE(player.press(GameOverPanel::kPanelName, "Map"));
        answerPrompts(player, "level_lost");
        ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
      }
    }
    ASSERT_TRUE(advertOffered) << "a few coins short of a continue, an advert made up for them";
    player.afterEachThrow = nullptr;
    EXPECT_GT(ballsSeen, 0);

    // After the advert's continue the level is lost for good.
    player.declineContinueOffers = true;
    ASSERT_EQ(player.playLevel(false), LevelOutcome::lost);
    player.screenshot("level_lost");
    ASSERT_TRUE(player.press(GameOverPanel::kPanelName, "Map"));
    answerPrompts(player, "level_lost");
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    EXPECT_EQ(LifeController::instance()->livesLeft(), hearts - tries) << "each lost try takes a heart";
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), level - 1);
    EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), 0) << "the advert's continue took the coins held";
    leave(player);
  }

  // From the map into the level's detail and on into the level.
  void startLevel(FortnightPlayer& player, int level, const std::string& pictures) {
    ASSERT_TRUE(player.pressLevel(level));
    ASSERT_TRUE(player.showing(LevelDetailPanel::kPanelName));
    player.screenshot(pictures + "_detail");
    ASSERT_TRUE(player.press(LevelDetailPanel::kPanelName, "Play"));
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), level);
  }

  // The continue offer's advert: the stand-in fills, plays its countdown and pays with the continue;
  // the coins held go with it.
  void continueForAnAdvert(FortnightPlayer& player) {
    const int continues = PlaytimeOverseer::instance()->continuesUsedThisLevel();
    player.screenshot("continue_with_advert");
    ASSERT_TRUE(player.press(ContinuePanel::kPanelName, "ContinueWithAd"));
    ASSERT_TRUE(player.showing(LocalAdvertPanel::kPanelName)) << FortnightPlayer::topPanel();
    player.screenshot("advert");
    ASSERT_TRUE(player.gone(LocalAdvertPanel::kPanelName, 8)) << "the advert ends with its countdown";
    ASSERT_TRUE(player.gone(ContinuePanel::kPanelName));
    EXPECT_EQ(PlaytimeOverseer::instance()->continuesUsedThisLevel(), continues + 1);
    EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), 0);
    player.pause(1);
    player.screenshot("continued_after_advert");
  }

  // A level's board as the backend ranks it, in the strip's "rank:score" rows, "*" before the
  // player's own.
  std::vector<std::string> rankedOnTheBackend(int level) {
    std::vector<std::string> rows;
    const std::string board = LeaderboardCode::levelScores("main", level)->code;
    for (const BackendLeaderboardRow& row : backend.store().topRows(board, 10))
      rows.push_back((row.userId == account ? "*" : "") + std::to_string(row.rank) + ":" + std::to_string(row.score));
    return rows;
  }

  // Monday 4 January, morning: another player installs the game, which logs in to the same backend,
  // and wins the first level; the score is on the level's board under a second account.
  void anotherPlayersFirstLevel() {
    FortnightPlayer other({}, "09_monday_another_player", at("2027-01-04 08:00:00 am"));
    ASSERT_TRUE(other.boot());
    ASSERT_TRUE(other.showing(OnboardingV3Panel::kPanelName)) << "a first launch opens the lessons";
    ASSERT_EQ(other.playLevel(true), LevelOutcome::won) << "the other player's first level";
    const int score = PlaytimeOverseer::instance()->scoreThisLevel();
    other.screenshot("level1_won");
    ASSERT_TRUE(other.press(GameSuccessPanel::kPanelName, "Continue"));
    ASSERT_TRUE(other.onTheMap());
    const std::string otherAccount = GameSparksController::MyUserId;
    EXPECT_NE(otherAccount, account) << "a second install is a second account";
    EXPECT_EQ(backend.levelScore(1, otherAccount), score);
  }

  // The daily seeded level through the bottom bar's progress, its leaderboards and the level's entry
  // screen, won; the backend holds today's tier and score that its success screen shows. An earlier
  // day's prize waiting there is claimed first.
  void playTheDailySeeded(FortnightPlayer& player, const std::string& pictures) {
    ASSERT_TRUE(player.press("SafeArea", "Progress"));
    ASSERT_TRUE(player.showing(ProgressPanel::kPanelName));
    ASSERT_TRUE(player.press(ProgressPanel::kPanelName, "LeaderboardsButton"));
    const DailyEvents& dailies = EventsController::ifPresent()->dailies();
    if (dailies.isPreviousSeededEventPrizeAvailable()) {
      ASSERT_TRUE(player.press(ProgressPanel::kPanelName, "ClaimPrizeButton", 10));
      player.pause(2);
      openTheChest(player, pictures + "_earlier_prize");
      EXPECT_FALSE(dailies.isPreviousSeededEventPrizeAvailable()) << "claimed";
    }
    ASSERT_TRUE(player.waitFor(
        [] { return ScreenTaps::element(ProgressPanel::kPanelName, "PlayDailySeededButton") != nullptr; }, 10))
        << FortnightPlayer::buttonsShowing();
    player.screenshot(pictures + "_leaderboards");
    ASSERT_TRUE(player.press(ProgressPanel::kPanelName, "PlayDailySeededButton"));
    ASSERT_TRUE(player.showing(DailySeededInfoPanel::kPanelName));
    player.screenshot(pictures + "_entry");
    ASSERT_TRUE(player.press(DailySeededInfoPanel::kPanelName, "PlayButton"));
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    EXPECT_TRUE(DailyEvents::isDailySeededLevel(PlaytimeOverseer::instance()->currentLevel()->mapId));
    player.pause(2);
    player.screenshot(pictures + "_level");
    ASSERT_EQ(player.playLevel(true), LevelOutcome::won) << pictures;
    const int score = PlaytimeOverseer::instance()->scoreThisLevel();
    ASSERT_TRUE(player.waitFor(
        [] {
          const DailySeededSuccessPanel* shown = findObjectOfType<DailySeededSuccessPanel>();
          return shown && shown->resultPanel.get() && shown->resultPanel->activeInHierarchy();
        },
        15))
        << "the day's standing arrives";
    player.pause(3);
    player.screenshot(pictures + "_won");
    const int tier = dailies.getDailySeededTier();
    const int today = TimeController::GetTodayInt();
    dailyDayPlayed = today;
    EXPECT_GE(tier, 1) << "a won run reaches a tier";
    EXPECT_EQ(backend.dailyTier(today, account), tier) << pictures;
    EXPECT_EQ(backend.dailyScore(today, tier, account), score) << pictures;
    EXPECT_TRUE(dailies.isTodaysSeededPrizeComplete()) << "tomorrow's prize is due";
    ASSERT_TRUE(player.press(DailySeededSuccessPanel::kPanelName, "LeaderboardsButton"));
    ASSERT_TRUE(player.showing(ProgressPanel::kPanelName));
    player.pause(1);
    player.screenshot(pictures + "_standings");
    ASSERT_TRUE(player.press("SafeArea", "Map"));
    answerPrompts(player, pictures);
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
  }

  // Monday evening: level 1's board shows the other player's row beside the player's own, as the
  // backend ranks them; then the daily seeded level.
  void mondayOnTheBoards() {
    FortnightPlayer player(saved, "10_monday_boards", at("2027-01-04 06:00:00 pm"));
    resume(player);
    ASSERT_TRUE(player.pressLevel(1));
    ASSERT_TRUE(player.showing(LevelDetailPanel::kPanelName));
    const std::vector<std::string> rows = player.levelBoardRows();
    player.screenshot("level1_board");
    EXPECT_EQ(rows.size(), 2u) << "the player's row and the other player's";
    EXPECT_EQ(rows, rankedOnTheBackend(1));
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap());
    playTheDailySeeded(player, "daily");
    leave(player);
  }

  // Tuesday 5 January: the game started from a support link whose code the backend knows; its coins
  // and bombs arrive through the reveal, and the code stays redeemed on the player's account.
  // Monday's daily prize, then Tuesday's daily seeded level, a board of its own.
  void tuesdaysSupportLink() {
    const std::string code = "FORTNIGHT-0105";
    backend.store().putSupportCode(
        code, R"([{"currency": 250, "items": [{"itemID": "bomb", "itemType": "powerup", "itemArgs": "2"}]}])");
    FortnightPlayer player(saved, "11_tuesday_support_link", at("2027-01-05 07:00:00 pm"));
    ASSERT_TRUE(player.startedWith({"carom://redeem?code=" + code}));
    ASSERT_TRUE(player.boot());
    ASSERT_TRUE(player.showing(ChestOpenPanel::kPanelName, 15)) << FortnightPlayer::topPanel();
    openTheChest(player, "redeemed");
    ASSERT_TRUE(player.showing(SupportRedeemPanel::kPanelName));
    player.screenshot("redeemed_message");
    ASSERT_TRUE(player.press(SupportRedeemPanel::kPanelName, "OkButton"));
    answerPrompts(player, "resume");
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    const Holdings now = FortnightPlayer::holdings();
    EXPECT_EQ(now.coins, held.coins + 250);
    std::map<std::string, int> bombsAdded = countsOf(held.inventory);
    bombsAdded["bom"] += 2;
    EXPECT_EQ(countsOf(now.inventory), bombsAdded);
    EXPECT_EQ(backend.store().redeemSupportCode(code, account, 0).outcome, BackendRedemption::Outcome::claimed)
        << "redeemed once, on the player's account";
    const int earlierDay = dailyDayPlayed;
    playTheDailySeeded(player, "daily");
    EXPECT_NE(dailyDayPlayed, earlierDay);
    EXPECT_TRUE(backend.dailyTier(earlierDay, account)) << "the earlier day's board keeps its row";
    leave(player);
  }

  // The events list from the bottom bar's events button.
  void openTheEvents(FortnightPlayer& player, const std::string& pictures) {
    ASSERT_TRUE(player.press("SafeArea", "Events"));
    ASSERT_TRUE(player.showing(EventsListPanel::kPanelName));
    player.pause(2);
    player.screenshot(pictures);
  }

  // Today's daily challenge from its row on the events list: its screen, its level won, its reward
  // revealed and claimed, and back on the list. The day is recorded as won.
  void winTodaysChallenge(FortnightPlayer& player, int today) {
    EXPECT_NE(GameStateController::playerIntForKey("tcchalllastshown", 0), today);
    const Holdings before = FortnightPlayer::holdings();
    ASSERT_TRUE(player.scrollTo(EventsListPanel::kPanelName, "PlayDailyChallengeButton"));
    ASSERT_TRUE(player.press(EventsListPanel::kPanelName, "PlayDailyChallengeButton"));
    ASSERT_TRUE(player.showing(DailyChallengeInfoPanel::kPanelName));
    player.screenshot("daily_challenge");
    ASSERT_TRUE(player.press(DailyChallengeInfoPanel::kPanelName, "PlayButton"));
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel()->mapId, "dailychallenge");
    player.pause(2);
    player.screenshot("daily_challenge_level");
    ASSERT_EQ(player.playLevel(true), LevelOutcome::won) << "today's challenge";
    player.screenshot("daily_challenge_won");
    ASSERT_TRUE(player.press(GameSuccessPanel::kPanelName, "Continue"));
    openTheChest(player, "daily_challenge_reward");
    ASSERT_TRUE(player.showing(EventsListPanel::kPanelName)) << FortnightPlayer::topPanel();
    EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastshown", 0), today);
    const Holdings after = FortnightPlayer::holdings();
    EXPECT_NE(after.inventory, before.inventory) << "a powerup or boost";
    EXPECT_EQ(after.hearts, before.hearts) << "a win gives its heart back";
    EXPECT_EQ(after.highestCompleted, before.highestCompleted) << "the main map is left as it was";
  }

  // The stage the start screen offers, played from its Play button and won.
  void winTheOfferedStage(FortnightPlayer& player, TimedEventMeta& run, const std::string& pictures) {
    const int stage = run.threeStageProgress() + 1;
    ASSERT_TRUE(player.showing(EventsController::kStartPanel)) << FortnightPlayer::topPanel();
    player.pause(1);
    player.screenshot(pictures + "_start");
    const int hearts = LifeController::instance()->livesLeft();
    ASSERT_TRUE(player.press(EventsController::kStartPanel, "PlayButton"));
    ASSERT_TRUE(player.waitFor([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
    EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel()->mapId, run.threeStageMapName);
    EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), stage);
    EXPECT_TRUE(run.isThreeStageEventDirty) << "a quit now would lose the run";
    player.pause(2);
    player.screenshot(pictures + "_level");
    ASSERT_EQ(player.playStage(), LevelOutcome::won) << "stage " << stage;
    EXPECT_EQ(run.threeStageProgress(), stage);
    EXPECT_FALSE(run.isThreeStageEventDirty);
    EXPECT_EQ(LifeController::instance()->livesLeft(), hearts) << "a won stage gives its heart back";
  }

  // After a won first or second stage: the progress screen fills its bar and offers the stage's
  // chest, opened and collected into the run's rewards; Continue leads to the next stage's start.
  void collectTheStageChest(FortnightPlayer& player, TimedEventMeta& run, const std::string& pictures) {
    const std::string chest = "Stage" + std::to_string(run.threeStageProgress()) + "Claim";
    const std::size_t rewards = run.stageRewards.size();
    const int coins = PlaytimeOverseer::instance()->coinCount();
    ASSERT_TRUE(player.showing(EventsController::kProgressPanel)) << FortnightPlayer::topPanel();
    ASSERT_TRUE(player.press(EventsController::kProgressPanel, chest + "Open", 10));
    player.pause(2);
    player.screenshot(pictures + "_chest");
    ASSERT_TRUE(player.press(EventsController::kProgressPanel, chest + "Collect"));
    player.pause(2);
    player.screenshot(pictures + "_collected");
    EXPECT_EQ(run.stageRewards.size(), rewards + 1) << "kept for the run's final chest";
    EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), coins) << "nothing is paid out before the end";
    ASSERT_TRUE(player.press(EventsController::kProgressPanel, "ContinueButton"));
  }

  // Wednesday evening, online: the dance-off of the week bought into from the events list, its
  // first stage won and its chest collected; the second stage's start closed for later.
  void secondWednesday() {
    FortnightPlayer player(saved, "12_wednesday_dance_off", at("2027-01-06 06:00:00 pm"));
    player.serveNetworkTime();
    resume(player);
    ASSERT_TRUE(player.networkTimeIsIn());
    player.screenshot("map");
    openTheEvents(player, "events");
    const std::shared_ptr<TimedEventMeta> run = EventsController::ifPresent()->timedEventMetaWithId("disco01");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->isEventAvailableToPlay());
    EXPECT_FALSE(run->isEntryFeePaid());
    ASSERT_TRUE(player.scrollTo(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "disco01"));
    ASSERT_TRUE(player.press(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "disco01"));
    ASSERT_TRUE(player.showing(EventsController::kBuyInPanel));
    player.pause(1);
    player.screenshot("dance_off_buy_in");
    const int fee = EnvironmentController::instance().intForKey("three stage event entry coin cost", 0);
    const int coins = PlaytimeOverseer::instance()->coinCount();
    ASSERT_GE(coins, fee) << "the coins of the fortnight so far pay the fee";
    ASSERT_TRUE(player.press(EventsController::kBuyInPanel, "BuyButton"));
    ASSERT_TRUE(player.showing(EventsController::kStartPanel));
    EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), coins - fee);
    EXPECT_TRUE(run->isEntryFeePaid());
    winTheOfferedStage(player, *run, "stage1");
    if (HasFatalFailure()) return;
    collectTheStageChest(player, *run, "stage1");
    if (HasFatalFailure()) return;
    // With a stage won, the start's close goes back to the progress screen, whose close leaves the
    // event for the events list.
    ASSERT_TRUE(player.showing(EventsController::kStartPanel));
    player.screenshot("stage2_start");
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.waitFor([] { return FortnightPlayer::topPanel() == EventsController::kProgressPanel; }, 5))
        << FortnightPlayer::topPanel();
    player.screenshot("stage1_progress");
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.waitFor([] { return FortnightPlayer::topPanel() == EventsListPanel::kPanelName; }, 5))
        << FortnightPlayer::topPanel();
    EXPECT_EQ(EventsController::ifPresent()->currentEvent, nullptr) << "the event is left";
    EXPECT_EQ(run->threeStageProgress(), 1) << "its progress is kept";
    player.screenshot("events_after_stage1");
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    player.screenshot("map_after_stage1");
    leave(player);
  }

  // The next levels of the main map, each won.
  void winTheNextLevels(FortnightPlayer& player, int count) {
    for (int played = 0; played < count; ++played) {
      const int next = LevelController::instance()->highestLevelCompleted() + 1;
      // A chest on the way not opened yet is opened before the level behind it.
      const std::string chest = "MapChest-[" + std::to_string(next - 1) + "]";
      if (!GameStateController::playerKeyExists("chest_" + std::to_string(next - 1)) &&
          player.waitFor([&] { return ScreenTaps::element("MapRect", chest) != nullptr; }, 2)) {
        player.screenshot("map_chest_" + std::to_string(next - 1));
        ASSERT_TRUE(player.press("MapRect", chest));
        openTheChest(player, "map_chest_" + std::to_string(next - 1) + "_opened");
        ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
      }
      playFromTheMap(player, next, true, ("level" + std::to_string(next)).c_str());
      if (HasFatalFailure()) return;
      EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), next);
    }
  }

  // Thursday evening: the day's challenge from the events list, then the next level of the map.
  void secondThursday() {
    FortnightPlayer player(saved, "13_thursday_challenge", at("2027-01-07 07:00:00 pm"));
    player.serveNetworkTime();
    resume(player);
    ASSERT_TRUE(player.networkTimeIsIn());
    player.screenshot("map");
    openTheEvents(player, "events");
    winTodaysChallenge(player, 20270107);
    if (HasFatalFailure()) return;
    player.screenshot("events_challenge_won");
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    winTheNextLevels(player, 1);
    if (HasFatalFailure()) return;
    leave(player);
  }

  // Friday evening: the next day's challenge; the dance-off's second and third stages won, its
  // prize claimed in one chest, and the run off the list once completed.
  void secondFriday() {
    FortnightPlayer player(saved, "14_friday_dance_off_won", at("2027-01-08 06:00:00 pm"));
    player.serveNetworkTime();
    resume(player);
    ASSERT_TRUE(player.networkTimeIsIn());
    int completions = 0;
    NotificationServer::instance().addObserver(GameObject::create("RunWatcher"), TimedEventMeta::kThreeStageComplete,
                                               NotificationServer::SimpleAction([&completions] { ++completions; }));
    openTheEvents(player, "events");
    winTodaysChallenge(player, 20270108);
    if (HasFatalFailure()) return;

    const std::shared_ptr<TimedEventMeta> run = EventsController::ifPresent()->timedEventMetaWithId("disco01");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->threeStageProgress(), 1) << "Wednesday's stage is kept";
    ASSERT_EQ(run->stageRewards.size(), 1u);
    ASSERT_TRUE(player.scrollTo(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "disco01"));
    ASSERT_TRUE(player.press(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "disco01"));
    // Its first chest collected already, the progress screen only leads on.
    ASSERT_TRUE(player.showing(EventsController::kProgressPanel));
    player.pause(2);
    player.screenshot("dance_off_progress");
    ASSERT_TRUE(player.press(EventsController::kProgressPanel, "ContinueButton"));
    winTheOfferedStage(player, *run, "stage2");
    if (HasFatalFailure()) return;
    collectTheStageChest(player, *run, "stage2");
    if (HasFatalFailure()) return;
    winTheOfferedStage(player, *run, "stage3");
    if (HasFatalFailure()) return;

    ASSERT_TRUE(player.showing(EventsController::kSuccessPanel)) << FortnightPlayer::topPanel();
    player.pause(1);
    player.screenshot("dance_off_won");
    EXPECT_EQ(run->stageRewards.size(), 2u);
    EXPECT_FALSE(run->playerCompletedEvent) << "not before its prize is claimed";
    const int coins = PlaytimeOverseer::instance()->coinCount();
    ASSERT_TRUE(player.press(EventsController::kSuccessPanel, "ClaimButton"));
    openTheChest(player, "dance_off_prize");
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    EXPECT_TRUE(run->playerCompletedEvent);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(PlaytimeOverseer::instance()->coinCount(), coins + 150) << "the run's own prize";
    EXPECT_EQ(EventsController::ifPresent()->currentEvent, nullptr);
    const AchievementHandler* champion = AchievementController::instance()->handlerWithID("ach_danceoffs_1");
    ASSERT_NE(champion, nullptr) << "the dance-off achievement is registered";
    EXPECT_TRUE(champion->needsToBeCollected());
    answerPrompts(player, "dance_off_prize");

    openTheEvents(player, "events_after_the_run");
    EXPECT_EQ(ScreenTaps::element(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + "disco01"),
              nullptr)
        << "a completed run leaves the list";
    ASSERT_TRUE(player.press("UI Root", "CloseButton"));
    ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    leave(player);
  }

  FortnightBackend backend;
  fs::path saved;
  Holdings held;
  std::vector<std::string> promptsMet;
  // The backend's id of the player, made by the first session's login.
  std::string account;
  // The local date (yyyymmdd) of the last daily seeded level won.
  int dailyDayPlayed = 0;
};

TEST_F(FortnightTest, ANewPlayersFirstFortnightSessionBySession) {
  firstEvening();
  if (HasFatalFailure()) return;
  secondMorning();
  if (HasFatalFailure()) return;
  secondEvening();
  if (HasFatalFailure()) return;
  wednesday();
  if (HasFatalFailure()) return;
  thursday();
  if (HasFatalFailure()) return;
  newYearsDay();
  if (HasFatalFailure()) return;
  saturday();
  if (HasFatalFailure()) return;
  sunday();
  if (HasFatalFailure()) return;
  anotherPlayersFirstLevel();
  if (HasFatalFailure()) return;
  mondayOnTheBoards();
  if (HasFatalFailure()) return;
  tuesdaysSupportLink();
  if (HasFatalFailure()) return;
  secondWednesday();
  if (HasFatalFailure()) return;
  secondThursday();
  if (HasFatalFailure()) return;
  secondFriday();
}

}  // namespace
}  // namespace carom
