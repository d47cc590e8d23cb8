/*
 * Follows the two daily modes from the entry screen to the result and the leaderboard block, with
 * the clock, boosts, level start and score backend replaced by fakes. SetUp sets the keys,
 * schedules the events and fills the slots, while the panels come later through buildInterface, so
 * a test can still change keys first. Score callbacks wait in AnsweredScores until a test releases
 * them, which makes loading states and late answers visible. Animations and delays advance through
 * game.step and settle, counted here as 60 steps to a second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DirectorLevelNeighbours.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/LevelStartGate.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "screens/dailies/DailyChallengeInfoPanel.h"
#include "screens/dailies/DailyScores.h"
#include "screens/dailies/DailyScreensBuilder.h"
#include "screens/dailies/DailySeededBadgeDisplay.h"
#include "screens/dailies/DailySeededInfoPanel.h"
#include "screens/dailies/DailySeededLeaderboardDisplay.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/dailies/DailySeededSuccessPanel.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "tests/support/ShippedTexts.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

// Every boost unlocked and held; records the boosts queued for the start.
class HeldBoosts : public LevelStartBoosts {
 public:
  bool boostIsUnlocked(const std::string&) override { return true; }
  int boostCount(const std::string&) override { return 2; }
  // Empties the record as well, so started holds just what was queued since the last clear.
  void clearStartingBoosts() override { started.clear(); }
  void addStartBoost(const std::string& boostID) override { started.push_back(boostID); }
  std::vector<std::string> started;
};

class RecordingGate : public LevelStartGate {
 public:
  // Notes the request and starts nothing, so a play button can be tested without leaving the
  // screen. Level 1 with an empty revision on the seeded map becomes "1@dailyseeded".
  void tryStartLevel(int level, const std::string& revision, const std::string& map) override {
    starts.push_back(std::to_string(level) + revision + "@" + map);
  }
  std::vector<std::string> starts;
};

// The backend as the test answers it: posts and standings wait until the test releases them.
class AnsweredScores : public DailyScores {
 public:
  void postScore(int score, Posted completion) override {
    posted.push_back(score);
    // A newer post replaces one that is still unanswered, so answerPost reaches the latest
    // request.
    pendingPost = std::move(completion);
  }
  void todaysStandings(int entryCount, bool, Standings completion) override {
    asked.push_back(entryCount);
    pendingStandings = std::move(completion);
  }
  void highestTier(int day, Tier completion) override {
    tierDays.push_back(day);
    // Answers at once, unlike posts and standings, so tier must be set before the block asks for
    // it.
    completion(tier);
  }
  void answerPost(bool ok) {
    // The callback is taken out before it runs, so answering twice does nothing the second time.
    if (Posted answer = std::exchange(pendingPost, nullptr)) answer(ok);
  }
  void answerStandings(std::vector<GameSparksScoreEntry> entries) {
    // Emptied before the call for the same reason, which also keeps a new request made from inside
    // the answer from being wiped afterwards.
    if (Standings answer = std::exchange(pendingStandings, nullptr)) answer(std::move(entries));
  }
  bool isLoggedIn() override { return loggedIn; }
  bool loggedIn = true;
  int tier = 0;
  std::vector<int> tierDays;
  std::vector<int> posted;
  std::vector<int> asked;
  Posted pendingPost;
  Standings pendingStandings;
};

// Builds one row of standings. A rival's id is made from the rank, so two rivals of equal rank
// would share an id; rank and score are taken as given, and tests pass 0 and -1 on purpose.
GameSparksScoreEntry entry(int rank, int score, int tier, bool mine) {
  GameSparksScoreEntry row;
  row.UserId = mine ? "me" : "rival" + std::to_string(rank);
  row.UserName = mine ? "Me" : "Rival";
  row.IsMe = mine;
  row.Rank = rank;
  row.Score = score;
  row.Tier = tier;
  return row;
}

// The daily screens over the director, with both daily modes on and today's events current, the
// device five hours behind UTC.
class DailyScreensTest : public testing::DirectorTest {
 protected:
  void SetUp() override {
    testing::DirectorTest::SetUp();
    useShippedTexts();
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    // Noon keeps both the UTC date and the date five hours behind it on 1 March, so the day number
    // is 20270301 on either side.
    clock.utc = GameCalendar::parseDate("2027-03-01 12:00:00 pm");
    // Set before EventsController is created below, so its boot already finds both modes switched
    // on.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"show daily challenge in release", "true"},
             {"daily challenge map", "dailychallenge"},
             {"daily challenge show in order", "true"},
             {"show daily seeded in release", "true"},
             {"daily seeded map", "dailyseeded"},
             {"GameSparksApiKey", "local"},
             {"enable GameSparks", "true"},
             {"analytics use compound levelID", "true"}}) {
      setKey(key, value);
    }
    // The number of levels matches the ranges in the defineEvent lines below: 1 to 3 for the
    // challenge and 1 to 1 for the seeded map.
    for (int number = 1; number <= 3; ++number) defineDailyLevel(number, "dailychallenge");
    defineDailyLevel(1, "dailyseeded");
    eventsObject = GameObject::create("EventsController");
    events = eventsObject->addComponent<EventsController>();
    events->bootstrap();
    // Each event is defined before the line that schedules it, since the schedule refers to it by
    // name.
    run("defineEvent\tdailychallenge\tdailychallenge\tnone\t1\t3\n"
        "defineEvent\tdailyseeded\tdailyseeded\tnone\t1\t1\n"
        "scheduleEvent\tdailychallenge\tdailychallenge\t2027-01-01 12:00:00 am\t2027-12-31 11:59:59 pm\ttrue\ttrue"
        "\tevent_dailychallenge\tna\tstandard\n"
        "scheduleEvent\tdailyseeded\tdailyseeded\t2027-01-01 12:00:00 am\t2027-12-31 11:59:59 pm\ttrue\ttrue"
        "\tevent_dailyseeded\tna\tstandard\n");
    // Called after the event lines, so the controller finishes its start with the schedule in
    // place.
    events->bootstrapComplete();
    // This one is the real connection to the director, which the result screen needs for a played
    // level; the three slots after it get recorders.
    neighboursSlot = LevelNeighbours::install(levelNeighbours);
    boostsSlot = LevelStartBoosts::install(boosts);
    gateSlot = LevelStartGate::install(gate);
    scoresSlot = DailyScores::install(scores);
  }

  void TearDown() override {
    LocalizedTextLookup::setSource({});
    testing::DirectorTest::TearDown();
  }

  // Defines a level through the same tab-separated text command as the events. Number and map are
  // the parts that vary; the remaining columns are the same for each daily level.
  void defineDailyLevel(int number, const std::string& map) {
    run("_dlv3\t" + std::to_string(number) + "\t" + map +
        "\tclearall\t10\t20\t6\t30\t0\t0\t0\t0\t3\t1\t1\t0\t0\tdefault\tsquares\tsquares\tsquares\tsquares\tsquares"
        "\tsquares\n");
  }

  // Kept out of SetUp so that a test can set keys before the panels exist, as buildBlock does.
  void buildInterface() {
    render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    root->addComponent<AnimationHelper>();
    // A plain coloured panel at the bottom of the stack, so a daily screen opens over something
    // and has something to close back to.
    RectTransform* map = PanelStyle::fullScreen("MapPanel", root->transform());
    map->gameObject()->addComponent<Image>()->color = Rgba::fromHex(0x6FBF73FF);
    map->gameObject()->addComponent<PanelMover>();
    DailyScreensBuilder::build(root->transform());
    // Comes after the builder has added its panels under the root, so the menu can show them by
    // name.
    menu->bootstrap();
    MenuController::showUI("MapPanel");
    game.step(2);
  }

  template <class Panel>
  Panel* panel(const char* name) {
    return root->transform()->find(name)->gameObject()->getComponent<Panel>();
  }

  // Plays the daily seeded level to a score and opens its result.
  DailySeededSuccessPanel* finishSeededLevel(int score) {
    // Puts the director on the seeded map and starts it, so the score below goes to a running
    // level.
    EXPECT_TRUE(overseer->gameShouldClear(1, "", "dailyseeded"));
    overseer->gameShouldStart();
    settle(1.0);
    overseer->scoring().awardScore(score);
    // The score has to be awarded before this, because the panel posts it while opening: after the
    // 30 steps, scores.posted already holds it.
    MenuController::showUI(DailySeededSuccessPanel::kPanelName, true);
    game.step(30);
    return panel<DailySeededSuccessPanel>(DailySeededSuccessPanel::kPanelName);
  }

  void capture(const char* name) {
    // Gives movement half a second to finish. This also moves the game on, so a capture placed
    // inside a timed check would shift its count.
    game.step(30);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }

  // Reads the object's own switch, whatever its parents do, and counts an empty reference as not
  // shown.
  static bool shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

  // First among these members, so the time zone is set before they are constructed and restored
  // after they are gone.
  ScopedTimeZone zone{"XST5"};
  FakeTrustedTime clock;
  HeldBoosts boosts;
  RecordingGate gate;
  AnsweredScores scores;
  DirectorLevelNeighbours levelNeighbours;
  // Declared below the objects they install: destruction runs in reverse order, so the slots are
  // released before those objects go.
  SlotHandle neighboursSlot, boostsSlot, gateSlot, scoresSlot;
  GameObject* eventsObject = nullptr;
  EventsController* events = nullptr;
  RenderSystem* render = nullptr;
  GameObject* root = nullptr;
  MenuController* menu = nullptr;
};

TEST_F(DailyScreensTest, TheBadgeDrawsEveryTierTheBackendCanSendWithinItsPictures) {
  buildInterface();
  DailySeededBadgeDisplay* badge = DailyScreensBuilder::badge(root->transform(), 200, 0, 0);
  // Effects build up with the tier: glow from 1, sheen from 2, glint from 3 and rays from 4. Tiers
  // above 4, up to the largest int, keep picture 4, and a negative tier switches the picture off,
  // so the number received is not used as an index as it stands. Picture -1 marks the row where
  // none is drawn.
  const struct {
    int tier;
    int picture;
    bool glow, sheen, glint, rays;
  } tiers[] = {{-3, -1, false, false, false, false}, {0, 0, false, false, false, false},
               {1, 1, true, false, false, false},    {2, 2, true, true, false, false},
               {3, 3, true, true, true, false},      {4, 4, true, true, true, true},
               {7, 4, true, true, true, true},       {2147483647, 4, true, true, true, true}};
  for (const auto& t : tiers) {
    badge->setBadgeDisplay(t.tier);
    const Image& picture = *badge->image;
    if (t.picture < 0) {
      EXPECT_FALSE(picture.enabled()) << t.tier;
    } else {
      EXPECT_TRUE(picture.enabled()) << t.tier;
      EXPECT_EQ(picture.sprite.vector, badge->imageTierSVGS[static_cast<std::size_t>(t.picture)].vector) << t.tier;
    }
    EXPECT_EQ(shown(badge->glow), t.glow) << t.tier;
    EXPECT_EQ(shown(badge->sheen), t.sheen) << t.tier;
    EXPECT_EQ(shown(badge->glint), t.glint) << t.tier;
    EXPECT_EQ(shown(badge->glowVectors), t.rays) << t.tier;
  }
  // Guards the table above: if the two top pictures were the same, tier 4 could show picture 3
  // unnoticed.
  EXPECT_NE(badge->imageTierSVGS[3].vector, badge->imageTierSVGS[4].vector);
}

TEST_F(DailyScreensTest, TheChallengeScreenQueuesTheToggledBoostsAndStartsTodaysLevel) {
  buildInterface();
  events->dailies().showDailyChallengeEvent();
  game.step(30);
  ASSERT_TRUE(MenuController::panelIsShowing(DailyChallengeInfoPanel::kPanelName));
  auto* info = panel<DailyChallengeInfoPanel>(DailyChallengeInfoPanel::kPanelName);
  ASSERT_EQ(info->boostButtons.size(), 3u);
  // Toggles just the middle button, so the exact comparison below also shows that the two
  // untouched boosts are not queued.
  info->boostButtons[1]->powerupButtonWasPressed();
  capture("daily_challenge_info_1080x1920.png");
  info->playDidPress();
  EXPECT_EQ(boosts.started, std::vector<std::string>{info->boostButtons[1]->boostType});
  // In date order: 20270301 % 3 == 0, the first level.
  EXPECT_EQ(gate.starts, std::vector<std::string>{"1@dailychallenge"});
  // Pressing play counts as taking part in today's challenge, even though the gate here starts no
  // level.
  EXPECT_TRUE(TimeController::hasEngagedWithTodaysDailyChallenge());
}

TEST_F(DailyScreensTest, CancellingAnEntryScreenLeavesTheDayAndClosesIt) {
  buildInterface();
  events->dailies().showDailySeededEvent();
  game.step(30);
  ASSERT_TRUE(MenuController::panelIsShowing(DailySeededInfoPanel::kPanelName));
  // Opening the entry screen already makes the event current, so cancelling has to undo that as
  // well as close the panel.
  EXPECT_TRUE(events->isCurrentEvent("dailyseeded"));
  panel<DailySeededInfoPanel>(DailySeededInfoPanel::kPanelName)->cancelWasPressed();
  game.step(30);
  EXPECT_FALSE(MenuController::panelIsShowing(DailySeededInfoPanel::kPanelName));
  EXPECT_FALSE(events->eventIsActive());
}

TEST_F(DailyScreensTest, TheSeededScreenShowsTheStoredTierAndStartsTheSeededMapsLevel) {
  buildInterface();
  // Stored before the screen opens, because the badge is drawn from it: tier 3 has the glint, but
  // not the rays that start at 4.
  events->dailies().setDailySeededTier(3);
  events->dailies().showDailySeededEvent();
  game.step(30);
  auto* info = panel<DailySeededInfoPanel>(DailySeededInfoPanel::kPanelName);
  EXPECT_TRUE(shown(info->tierBadge->glint));
  EXPECT_FALSE(shown(info->tierBadge->glowVectors));
  capture("daily_seeded_info_1080x1920.png");
  info->playDidPress();
  EXPECT_EQ(gate.starts, std::vector<std::string>{"1@dailyseeded"});
}

TEST_F(DailyScreensTest, TheResultPostsOnceAndARiseFromTierOneToTwoWaitsForTheTierAnimation) {
  buildInterface();
  // This is the old tier that the one in the standings is compared with, so it must be stored
  // before the result opens.
  events->dailies().setDailySeededTier(1);
  DailySeededSuccessPanel* success = finishSeededLevel(1234);
  EXPECT_EQ(scores.posted, std::vector<int>{1234});
  EXPECT_TRUE(shown(success->loadingPanel));
  // The number is grouped by thousands for display, while the posted value above is the plain
  // 1234.
  EXPECT_EQ(success->scoreSubmitDisplay->text, "Sending your score of 1,234…");
  scores.answerPost(true);
  // A successful post leads straight to a request for standings, for two rows here where the
  // leaderboard block asks for five.
  EXPECT_EQ(scores.asked, std::vector<int>{2});
  // A list without the player's row changes nothing.
  scores.answerStandings({entry(1, 5000, 2, false)});
  EXPECT_TRUE(shown(success->loadingPanel));
  EXPECT_FALSE(success->hasProcessedScores);

  // The first standings callback has been used up, so a retry is needed to get another. Forty
  // steps cover its delay of half a second, which is 30 steps.
  success->retryPostButtonWasPressed();
  game.step(40);
  scores.answerPost(true);
  // The row marked as the player's own brings tier 2 against the stored 1, which is what counts as
  // a rise; the rival's row above it must not be taken instead.
  scores.answerStandings({entry(1, 5000, 2, false), entry(4, 1234, 2, true)});
  EXPECT_TRUE(shown(success->resultPanel));
  EXPECT_FALSE(shown(success->loadingPanel));
  EXPECT_TRUE(success->hasUgradedTier);
  EXPECT_EQ(success->tierNameText->text, "Bronze") << "the old tier first";
  // The stored tier moves as soon as the answer arrives, ahead of the label, so it does not depend
  // on the reveal playing out.
  EXPECT_EQ(events->dailies().getDailySeededTier(), 2);
  EXPECT_TRUE(events->dailies().isTodaysSeededPrizeComplete());

  // Half-way through the reveal the panel waits for the rise, which brings the new tier.
  bool waited = false;
  // 400 steps are between six and seven seconds, enough for the reveal and the rise. The flag
  // latches on a frame where the rise plays while the panel's own animation stands still, a state
  // that may be over by the time the loop ends.
  for (int frame = 0; frame < 400; ++frame) {
    game.step();
    waited = waited || (success->upgradeTierAnimator->animationIsPlaying() && !success->panelAnimator->animationIsPlaying());
  }
  EXPECT_TRUE(waited);
  EXPECT_EQ(success->tierNameText->text, "Silver");
  EXPECT_EQ(success->thisScore->text, "1,234");
  EXPECT_EQ(success->highScore->replacement1, "1,234");
  capture("daily_seeded_success_1080x1920.png");

  // Later answers are ignored until the panel moves in again.
  scores.answerStandings({entry(1, 9000, 5, true)});
  EXPECT_EQ(events->dailies().getDailySeededTier(), 2);
}

TEST_F(DailyScreensTest, AnUnchangedTierPlaysNoTierAnimation) {
  buildInterface();
  // Equal to the tier in the answer below, so there is no rise to play.
  events->dailies().setDailySeededTier(2);
  DailySeededSuccessPanel* success = finishSeededLevel(900);
  scores.answerPost(true);
  scores.answerStandings({entry(3, 900, 2, true)});
  // Latches over five seconds of steps, so a tier animation on a single frame would be enough to
  // fail the test.
  bool rose = false;
  for (int frame = 0; frame < 300; ++frame) {
    game.step();
    rose = rose || success->upgradeTierAnimator->animationIsPlaying();
  }
  EXPECT_FALSE(success->hasUgradedTier);
  EXPECT_FALSE(rose);
  EXPECT_EQ(success->tierNameText->text, "Silver");
}

TEST_F(DailyScreensTest, AFailedPostOffersARetryAndALatePostStillBringsTheResult) {
  buildInterface();
  DailySeededSuccessPanel* success = finishSeededLevel(500);
  scores.answerPost(false);
  EXPECT_TRUE(shown(success->retryPromptParent));
  EXPECT_EQ(success->retryPanelScoreDisplay->text, "500");
  // The prompt goes away with the press, before the new post is sent, so the two states are
  // checked separately.
  success->retryPostButtonWasPressed();
  EXPECT_FALSE(shown(success->retryPromptParent));
  // 20 steps are a third of a second, short of the 30 the retry waits; the next 20 make 40 and
  // pass it.
  game.step(20);
  EXPECT_EQ(scores.posted.size(), 1u) << "the retry waits half a second";
  game.step(20);
  ASSERT_EQ(scores.posted.size(), 2u);

  // No answer for the whole time-out: the prompt comes, and the late answer replaces it.
  game.step(static_cast<int>(success->submissionTimeout * 60) - 60);
  // The time-out is in seconds, multiplied by 60 into steps. This point is still about a second
  // before it, and the 90 steps below carry the test past it.
  EXPECT_FALSE(shown(success->retryPromptParent));
  game.step(90);
  EXPECT_TRUE(shown(success->retryPromptParent));
  // The prompt does not cancel the post: its callback is still held, and a success leads on to
  // standings as usual.
  scores.answerPost(true);
  scores.answerStandings({entry(7, 500, 1, true)});
  EXPECT_FALSE(shown(success->retryPromptParent));
  EXPECT_TRUE(shown(success->resultPanel));
}

TEST_F(DailyScreensTest, WhileAnEarlierPrizeWaitsTheResultSaysSoInsteadOfTheCountdown) {
  buildInterface();
  // Stores a finished day two days before today's 20270301 whose prize has not been claimed, and
  // does so before the level is played.
  events->dailies().updateDayInfoForSeededLevel(20270227);
  DailySeededSuccessPanel* success = finishSeededLevel(700);
  scores.answerPost(true);
  scores.answerStandings({entry(2, 700, 0, true)});
  game.step(2);
  EXPECT_TRUE(shown(success->prizeAvailableParent));
  EXPECT_FALSE(shown(success->countdownFrameParent));
  EXPECT_FALSE(shown(success->tryAgainButton));
  EXPECT_EQ(events->dayIntForDailyLeaderboardCompleted, 20270227) << "no tier: today's result is not marked";
}

// Records the reveals it is asked for and closes each at once.
class RecordedReveals : public ChestReveal {
 public:
  // Joins the source and the number of rewards, so "dailyseededprize:2" stands for one reveal that
  // holds two rewards.
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType,
                     std::function<void()> completion) override {
    shown.push_back(std::string(source) + ":" + std::to_string(rewards.size()));
    if (completion) completion();
  }
  std::vector<std::string> shown;
  // Installs the object into the slot as it is constructed. As the last member it is set up after
  // shown and released before it.
  SlotHandle slot{install(*this)};
};

class DailyLeaderboardBlockTest : public DailyScreensTest {
 protected:
  DailySeededLeaderboardDisplay* buildBlock() {
    // Switched on before the block is built; a test can still switch it off later, since the block
    // reads the key at each update.
    setKey("enable daily seeded leaderboard", "true");
    buildInterface();
    // The row template must be registered before the block is built, so that its rows can be made
    // from it.
    LeaderboardStripTemplate::registerRow();
    return DailyScreensBuilder::leaderboardBlock(root->transform());
  }
  // Reads the labels as drawn, so filler rows appear in the result as "--".
  std::vector<std::string> shownRanks(const DailySeededLeaderboardDisplay& block) const {
    std::vector<std::string> ranks;
    for (GameSparksScoreDisplay* row : block.shownRows()) ranks.push_back(row->rankLabel->text);
    return ranks;
  }
  int refreshes = 0;
  RecordedReveals reveals;
};

TEST_F(DailyLeaderboardBlockTest, TheBlockStaysHiddenWithoutALoginOrItsSwitch) {
  DailySeededLeaderboardDisplay* block = buildBlock();
  // Each condition is tried alone: first no login with the switch on, then a login with the switch
  // off. In both cases no standings may be requested.
  scores.loggedIn = false;
  block->updateDailyLeaderboardDisplay(nullptr);
  EXPECT_FALSE(block->gameObject()->activeSelf());
  scores.loggedIn = true;
  setKey("enable daily seeded leaderboard", "false");
  block->updateDailyLeaderboardDisplay(nullptr);
  EXPECT_FALSE(block->gameObject()->activeSelf());
  EXPECT_TRUE(scores.asked.empty());
}

TEST_F(DailyLeaderboardBlockTest, StandingsLeaveOutRowsWithoutAScoreFillUpToFiveAndShowThePlayersTier) {
  DailySeededLeaderboardDisplay* block = buildBlock();
  // Any tier other than 0 would do, as long as the reset during the update can be seen.
  events->dailies().setDailySeededTier(4);
  block->updateDailyLeaderboardDisplay([this] { ++refreshes; });
  EXPECT_TRUE(shown(block->dailyLeaderboardLoadingDisplay));
  EXPECT_EQ(events->dailies().getDailySeededTier(), 0) << "each rebuild starts from no tier";
  game.step(20);
  EXPECT_TRUE(scores.asked.empty()) << "the first request waits half a second";
  game.step(20);
  ASSERT_EQ(scores.asked, std::vector<int>{5});
  // Two rows survive. The 2,000 points have rank 0, rank 2 has no points and the player's own row
  // is -1 in both, so ranks 1 and 3 remain and three fillers make five. The player's row still
  // supplies tier 2, though it is not listed.
  scores.answerStandings({entry(1, 3100, 2, false), entry(0, 2000, 2, false), entry(2, 0, 2, false),
                          entry(3, 1500, 2, false), entry(-1, -1, 2, true)});
  EXPECT_TRUE(shown(block->dailyLeaderboardProgressDisplay));
  EXPECT_EQ(shownRanks(*block), (std::vector<std::string>{"1", "3", "--", "--", "--"}));
  EXPECT_EQ(block->dailyLeaderboardTierText->text, "Silver");
  EXPECT_EQ(events->dailies().getDailySeededTier(), 2);
  // The callback is not run inside the answer but within the next two steps, and just once.
  EXPECT_EQ(refreshes, 0);
  game.step(2);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(block->dailyLeaderboardFinishesInTimerText->text.empty());
  if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) {
    game.step(10);
    render->saveCapture(std::filesystem::path(keep) / "daily_seeded_leaderboard_1080x1920.png");
  }
}

TEST_F(DailyLeaderboardBlockTest, AWaitingPrizeIsClaimedOnceAndTheBlockReturnsToTheStandings) {
  DailySeededLeaderboardDisplay* block = buildBlock();
  // The prize for tier 3 lists two rewards, coins and a bomb, which is where the 2 in the recorded
  // reveal comes from.
  run("defineLeaderboardPrizeTier\t3\t2\tcoins:100 bomb:1\n");
  // The day before today's 20270301, so its prize is due and takes the place of the standings.
  events->dailies().updateDayInfoForSeededLevel(20270228);
  scores.tier = 3;
  block->updateDailyLeaderboardDisplay(nullptr);
  EXPECT_EQ(scores.tierDays, std::vector<int>{20270228});
  EXPECT_TRUE(scores.asked.empty()) << "no standings while a prize waits";
  EXPECT_TRUE(shown(block->dailyLeaderboardPrizeDisplay));
  EXPECT_EQ(block->storedPrizeTier, 3);
  block->prizeButtonWasPressed();
  EXPECT_EQ(reveals.shown, std::vector<std::string>{"dailyseededprize:2"});
  // The claim sets the waiting day back to -1, so the same day cannot be paid out again.
  EXPECT_EQ(events->dayIntForDailyLeaderboardCompleted, -1);
  // The rebuilt block waits its half second before it asks, and 40 steps cover that.
  game.step(40);
  EXPECT_EQ(scores.asked, std::vector<int>{5}) << "rebuilt into the standings";
  // Pressed again with no prize waiting: the number of reveals must stay at one.
  block->prizeButtonWasPressed();
  EXPECT_EQ(reveals.shown.size(), 1u);
}

TEST_F(DailyLeaderboardBlockTest, ThePrizeOfTierZeroCannotBeClaimed) {
  DailySeededLeaderboardDisplay* block = buildBlock();
  events->dailies().updateDayInfoForSeededLevel(20270228);
  // Set explicitly because the backend's answer decides here: the day is waiting just as in the
  // test above, but tier 0 has no prize.
  scores.tier = 0;
  block->updateDailyLeaderboardDisplay(nullptr);
  block->prizeButtonWasPressed();
  EXPECT_TRUE(reveals.shown.empty());
  // Nothing was paid out, so the waiting day keeps its number instead of going to -1.
  EXPECT_EQ(events->dayIntForDailyLeaderboardCompleted, 20270228);
}

}  // namespace
}  // namespace carom
