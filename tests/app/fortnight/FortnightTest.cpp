#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "economy/freegift/FreeGiftPanel.h"
#include "economy/hearts/LifeController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "tests/app/fortnight/FortnightPlayer.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEventModeIntroduction = "EventModeIntroductionPanel";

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
    ASSERT_TRUE(player.showing(LevelDetailPanel::kPanelName)) << level;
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
      EXPECT_EQ(LevelController::instance()->totalStarsEarnedOnLevel(level, "main"), director->starsEarnedThisLevel());
      EXPECT_GE(LevelController::instance()->highestLevelCompleted(), level);
      ASSERT_TRUE(player.press(GameSuccessPanel::kPanelName, "Continue"));
    } else {
      player.screenshot(std::string(pictures) + "_lost");
      EXPECT_EQ(director->starCount(), starsBefore) << "a lost level earns no stars";
      ASSERT_TRUE(player.press(GameOverPanel::kPanelName, "Map"));
    }
    ASSERT_TRUE(player.onTheMap()) << "back on the map after level " << level << ", not " << FortnightPlayer::topPanel();
    EXPECT_EQ(LifeController::instance()->livesLeft(), heartsBefore - (win ? 0 : 1))
        << "a win gives its heart back, a loss keeps it";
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
    // The map tells that events are coming.
    ASSERT_TRUE(player.showing(kEventModeIntroduction));
    player.screenshot("events_coming_soon");
    ASSERT_TRUE(player.press(kEventModeIntroduction, "OkButton"));
    ASSERT_TRUE(player.onTheMap());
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

  fs::path saved;
  Holdings held;
};

TEST_F(FortnightTest, ANewPlayersFirstFortnightSessionBySession) {
  firstEvening();
  if (HasFatalFailure()) return;
  secondMorning();
}

}  // namespace
}  // namespace carom
