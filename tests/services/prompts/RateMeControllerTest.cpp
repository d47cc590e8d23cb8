/*
 * Plays runs of level wins against the rating prompt and checks at which levels it shows, how long
 * it stays silent and what an answer changes. Each win is saved as stars and loaded into the level
 * catalogue before the prompt is asked, while a hand-moved clock supplies the time between wins.
 * Answers are tied to the shortened bundle version, so changing that version key reopens the
 * question. The reward path runs from agreeing, through opening the page, to the return from a
 * pause.
 */
#include <chrono>
#include <string>
#include <vector>

#include "levels/progress/StarsCompletedState.h"
#include "platform/core/DeviceClock.h"
#include "platform/launch/UrlOpener.h"
#include "services/prompts/RateMeController.h"
#include "services/prompts/RateMeReward.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class RecordingReward : public RateMeReward {
 public:
  SlotHandle slot{install(*this)};
  // Joins source and reward into one string, so a single comparison checks both.
  void grant(const std::string& reward, const std::string& source) override { grants.push_back(source + " " + reward); }
  std::vector<std::string> grants;
};

// A player winning one level after another, some with three stars, with the device clock moving on
// between wins; the prompt is asked after each win as the success screen asks it.
class RateMePrompt : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    setKey("bundleversion", "1.2.0");
    DeviceClock::setNow([this] { return now; });
    catalogue = bootCatalogue();
    rateMe = GameObject::create("RateMeController")->addComponent<RateMeController>();
    rateMe->loadState();
  }
  void TearDown() override {
    DeviceClock::setNow({});
    // The launcher set by a test captures a local of that test, which is gone by now, so it must
    // not stay installed.
    UrlOpener::setLauncher({});
    LevelTestScene::TearDown();
  }
  void win(int level, int stars) {
    StarsCompletedState state("lvstz");
    state.load();
    // Writes all three stars, on up to `stars` and off above it, so two stars means on, on, off.
    for (int star = 1; star <= 3; ++star) state.setStarForLevel(level, star, star <= stars);
    state.saveState();
    // The stars were saved through a separate state object; the catalogue sees them only after
    // loading its progress again.
    catalogue->progress().load();
  }
  // Levels `from` to `to`, a win every `every`, three stars but at the levels listed; the levels
  // at which the prompt showed.
  std::vector<int> play(int from, int to, hours every, std::vector<int> twoStarLevels = {}) {
    std::vector<int> prompted;
    for (int level = from; level <= to; ++level) {
      // The clock moves before the win, so even the first level played comes `every` after the
      // previous state.
      now += every;
      win(level, std::find(twoStarLevels.begin(), twoStarLevels.end(), level) == twoStarLevels.end() ? 3 : 2);
      if (rateMe->canShowRatePanelAfterLevelWin(level)) {
        rateMe->showRateMe(level);
        prompted.push_back(level);
      }
    }
    return prompted;
  }

  DeviceClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1};
  LevelController* catalogue = nullptr;
  RateMeController* rateMe = nullptr;
};

TEST_F(RateMePrompt, ShowsAtTheSequenceLevelsAndNeverAgainAfterAnAnswerForThisVersion) {
  EXPECT_EQ(play(1, 30, hours{12}, {26}), (std::vector<int>{5, 11, 18, 27}))
      << "first + 5, + 11, + 18, + 26 (two stars there, so the next three-star win)";
  rateMe->userDeclined();
  EXPECT_TRUE(play(31, 60, hours{12}).empty()) << "declined for 1.2";

  setKey("bundleversion", "1.25.3");
  // The version is cut to three characters, so "1.25.3" becomes "1.2" and matches the answer given
  // for "1.2.0".
  EXPECT_TRUE(play(61, 62, hours{48}).empty()) << "1.25.3 is still version 1.2";
  setKey("bundleversion", "1.3.0");
  // Wins lie 48 h apart here, more than the 36 h wait, so it is not the time limit that keeps
  // level 64 silent.
  EXPECT_EQ(play(63, 64, hours{48}), std::vector<int>{63}) << "a new version asks again, after level 35 of the sequence";

  // The answers and the prompt survive a restart.
  restart();
  catalogue = LevelController::instance();
  rateMe->loadState();
  EXPECT_EQ(rateMe->lastPromptedLevel, 63);
  // The answered version is stored in full, and the prompt shown for 1.3.0 has not replaced it
  // because nobody answered that one.
  EXPECT_EQ(rateMe->lastRatedVersion, "1.2.0");
}

TEST_F(RateMePrompt, ThirtySixHoursMustPassBetweenPrompts) {
  ASSERT_EQ(play(1, 5, hours{1}), std::vector<int>{5});
  // These wins do not ask for the prompt or move the clock, so the wait still counts from the
  // prompt at level 5.
  for (int level : {6, 7, 8, 9, 10}) win(level, 3);
  win(11, 3);
  now += hours{35} + minutes{59};
  EXPECT_FALSE(rateMe->canShowRatePanelAfterLevelWin(11));
  now += minutes{1};
  EXPECT_TRUE(rateMe->canShowRatePanelAfterLevelWin(11)) << "36.0 h exactly passes";
  EXPECT_FALSE(rateMe->canShowRatePanelAfterLevelWin(10)) << "below the next prompt level";
}

TEST_F(RateMePrompt, AgreeingOpensTheReviewPageAndRewardsOnceOnReturn) {
  RecordingReward reward;
  std::vector<std::string> opened;
  UrlOpener::setLauncher([&opened](const std::vector<std::string>& argv) {
    // The address is the last argument of the launch command; returning true reports the launch as
    // successful.
    opened.push_back(argv.back());
    return true;
  });
  setKey("app review url", "https://127.0.0.1/review/carom");
  rateMe->userAgreedToRate();
  RateMeController::showRateMeSite();
  EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1/review/carom"});
  EXPECT_TRUE(rateMe->shouldRewardUser());
  rateMe->appDidReturnFromPause();
  // The second return finds the reward already granted, so the list below holds one entry.
  rateMe->appDidReturnFromPause();
  EXPECT_EQ(reward.grants, std::vector<std::string>{"rateMeReward infinitelives:3"});
  // Reading the saved state back shows that the grant was stored and not just remembered in
  // memory.
  rateMe->loadState();
  EXPECT_FALSE(rateMe->shouldRewardUser()) << "saved as granted";
  EXPECT_TRUE(rateMe->userHasRatedCurrentVersion());
}

// Strings shorter than three characters come through whole.
TEST(RateMeVersions, TheFirstThreeCharactersNameTheVersion) {
  for (const auto& [raw, chopped] : {std::pair{"1.25.3", "1.2"}, {"2.0.1", "2.0"}, {"1", "1"}, {"", ""}})
    EXPECT_EQ(RateMeController::choppedVersion(raw), chopped) << raw;
}

}  // namespace
}  // namespace carom
