#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/achievements/AchievementController.h"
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
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "meta/narrative/NarrativeController.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/dailies/DailyChallengeInfoPanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/options/OptionsPanel.h"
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
constexpr const char* kPatternUnlock = "CraftingPatternUnlockPanel";
constexpr const char* kEventCallout = "EventCalloutPanel";
constexpr const char* kSpecialOffer = "SpecialOfferPanel";
constexpr const char* kPatternOffer = "PatternPurchasePanel";

DateTime at(const char* when) { return GameCalendar::parseDate(when); }

// A new player's first fortnight, one session after another over the same saved files. Each day's
// function plays one session and checks what it left; `held` is what the player held when the last
// session quit, which the next boot must find again.
class FortnightTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void leave(FortnightPlayer& player) {
    held = FortnightPlayer::holdings();
    ASSERT_TRUE(player.quit(saved)) << "the game did not quit from the map";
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
                                          {kPatternOffer, kPatternOffer, "MaybeLaterButton"}};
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
  // lost and continued for a rewarded advert.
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

  // Wednesday: the patterns level 5 dropped, one of them crafted from the ingredients the levels
  // dropped; the options (music off, German); the spring fair's first level from the events' callout.
  void wednesday() {
    FortnightPlayer player(saved, "04_wednesday", at("2026-12-30 12:30:00 pm"));
    resume(player);
    // Each dropped pattern is handed over on the map; its claim opens the crafting screen on it.
    CraftingController* crafting = CraftingController::instance();
    int patterns = 0;
    for (; patterns < 8 && player.showing(kPatternUnlock, 6); ++patterns) {
      player.screenshot("pattern_unlocked");
      ASSERT_TRUE(player.press(kPatternUnlock, "Claim"));
      if (player.showing(CraftingPanel::kPanelName, 3)) {
        const bool craftable =
            player.waitFor([] { return ScreenTaps::element(CraftingPanel::kPanelName, "Create") != nullptr; }, 3);
        if (!crafting->patternIsCrafted("pattern_beachball") && craftable) {
          // The feathers and the spring the levels dropped make the beach ball.
          player.screenshot("crafting");
          ASSERT_TRUE(player.press(CraftingPanel::kPanelName, "Create"));
          player.pause(4);
          player.screenshot("crafting_created");
          EXPECT_TRUE(crafting->patternIsCrafted("pattern_beachball"));
          ASSERT_TRUE(player.press(CraftingPanel::kPanelName, "Select"));
          player.pause(2);
        }
        ASSERT_TRUE(player.press("SafeArea", "Map"));
      }
      ASSERT_TRUE(player.onTheMap()) << FortnightPlayer::topPanel();
    }
    EXPECT_GE(patterns, 1) << "level 5 drops the first patterns";
    EXPECT_TRUE(crafting->patternIsCrafted("pattern_beachball"));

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

    // Back on the main map, the options: music off, and German.
    ASSERT_TRUE(player.press("SafeArea", "Map"));
    ASSERT_TRUE(player.waitFor([] { return MapController::instance()->mapID().value_or("main") == "main"; }, 10))
        << MapController::instance()->mapID().value_or("main");
    ASSERT_TRUE(player.onTheMap());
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
    FortnightPlayer player(saved, "07_wednesday_dance_off", at("2027-01-06 06:00:00 pm"));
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
      // A chest on the way is opened before the level behind it.
      const std::string chest = "MapChest-[" + std::to_string(next - 1) + "]";
      if (player.waitFor([&] { return ScreenTaps::element("MapRect", chest) != nullptr; }, 2)) {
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

  // Thursday evening: the day's challenge from the events list, then two more levels of the map.
  void secondThursday() {
    FortnightPlayer player(saved, "08_thursday_challenge", at("2027-01-07 07:00:00 pm"));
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
    winTheNextLevels(player, 2);
    if (HasFatalFailure()) return;
    leave(player);
  }

  // Friday evening: the next day's challenge; the dance-off's second and third stages won, its
  // prize claimed in one chest, and the run off the list once completed.
  void secondFriday() {
    FortnightPlayer player(saved, "09_friday_dance_off_won", at("2027-01-08 06:00:00 pm"));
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

  fs::path saved;
  Holdings held;
  std::vector<std::string> promptsMet;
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
  secondWednesday();
  if (HasFatalFailure()) return;
  secondThursday();
  if (HasFatalFailure()) return;
  secondFriday();
}

}  // namespace
}  // namespace carom
