/*
 * Exercises the level detail and level success screens through the panel stack, with small doubles
 * in place of boosts, level starts, leaderboards, prompts and events. A typical test installs its
 * doubles in their service slots, calls buildInterface, defines a level, opens a panel and steps
 * the game before it reads labels, toggles and recorded calls. The doubles go in before a panel
 * opens, because the panels consult the services while opening. Leaderboard answers are held until
 * the test releases them, whereas the other doubles run their completions at once. The star
 * arithmetic is tested without any interface, and the last suite saves images of both screens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "meta/map/MapNarrative.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/map/LevelStartGate.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "platform/canvas/LayoutElement.h"
#include "screens/LevelScreens.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/celebration/CelebrationShower.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/levelsuccess/GameSuccessWumbleSounds.h"
#include "screens/levelsuccess/StarFill.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "services/prompts/PostLevelPrompts.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "platform/canvas/ScrollRect.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "playfield/director/services/MapAndEvents.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "tests/support/ShippedTexts.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Every boost unlocked, two of each held.
class HeldBoosts : public LevelStartBoosts {
 public:
  bool boostIsUnlocked(const std::string&) override { return true; }
  int boostCount(const std::string&) override { return 2; }
  void clearStartingBoosts() override { started.clear(); }
  void addStartBoost(const std::string& boostID) override { started.push_back(boostID); }
  std::vector<std::string> started;
};

// A free boost callout due on every level; its buy panel closes at once.
class CalloutBoosts : public HeldBoosts {
 public:
  std::optional<std::string> getBoostTypeForCallout(int, const std::optional<std::string>&) override {
    return std::string("bouncevision");
  }
  // The completion runs before this returns, so the lesson that follows the panel is already under
  // way when the caller gets control back.
  void showFreeItemPanel(const std::string& boostID, const std::string& source, int, Action completion) override {
    panels.push_back(boostID + "/" + source);
    completion();
  }
  void boostCalloutSeen(const std::string& boostID) override { seen.push_back(boostID); }
  void highlightElementWithArrow(Transform*, const std::string& text) override { highlights.push_back(text); }
  std::vector<std::string> panels, seen, highlights;
};

// Records the level starts the map screen is asked for.
class RecordingGate : public LevelStartGate {
 public:
  void tryStartLevel(int level, const std::string& revision, const std::string& map) override {
    starts.push_back(std::to_string(level) + revision + "@" + (map.empty() ? "main" : map));
  }
  std::vector<std::string> starts;
};

// An enabled, logged-in backend; a score request waits until the test answers it.
class AnsweringBoards : public LevelLeaderboards {
 public:
  bool IsGameSparksEnabled() override { return true; }
  bool IsLoggedIn() override { return true; }
  // Keeps the callback instead of calling it, so a test decides how long the board stays
  // unanswered. A second request before answerNow replaces the first callback.
  void TryGetHighScores(const std::string& map, int level, int, bool, Answer answer) override {
    asked.push_back(map + ":" + std::to_string(level));
    pending = std::move(answer);
  }
  void answerNow() {
    // The exchange empties pending before the callback runs, so a request made from inside the
    // answer is kept, and a second answerNow without a new request does nothing.
    if (Answer answer = std::exchange(pending, nullptr)) answer(entries);
  }
  // Reports success at once, so posting never holds up the flow under test.
  void TryPostHighScore(const std::string& map, int level, int score, Done done) override {
    posted.push_back(map + ":" + std::to_string(level) + "=" + std::to_string(score));
    done(true);
  }
  std::vector<LeaderboardEntry> entries;
  std::vector<std::string> asked;
  std::vector<std::string> posted;
  Answer pending;
};

// Records the way back from the success screen; the prompts due are set by the test.
class RecordingPrompts : public PostLevelPrompts {
 public:
  // Like the other prompts with a completion, it records first and continues afterwards, so the
  // order of calls is the order in which the screen asked for them.
  void tryShowPermissionPanel(Action completion) override {
    calls.push_back("notification");
    completion();
  }
  bool canShowRatePanelAfterLevelWin(int) override { return rateMeDue; }
  void showRateMe() override { calls.push_back("rateme"); }
  void showInterstitial(const std::string& placement, Action completion) override {
    calls.push_back(placement);
    completion();
  }
  void awardDailyChallengeLoot(Action completion) override {
    calls.push_back("loot");
    completion();
  }
  bool rateMeDue = false;
  std::vector<std::string> calls;
};

// Every map is the daily challenge's.
class DailyChallengeMap : public MapAndEvents {
 public:
  bool isDailyChallengeLevel(const std::string&) override { return true; }
};

// Every level is the daily seeded level; counts the event unloads.
class DailySeededLevels : public MapAndEvents {
 public:
  bool isDailySeededLevel(const LevelMeta&) override { return true; }
  void unloadActiveEvent() override { ++unloads; }
  int unloads = 0;
};

// A configuration value for the length of one test.
class ScopedSetting {
 public:
  // The value is stored under key_ because the key parameter has already been moved from by the
  // time the body runs.
  ScopedSetting(std::string key, std::string value) : key_(std::move(key)) {
    EnvironmentController::instance().addEnvironmentValueForKey(std::move(value), key_);
  }
  // Passes no value instead of what the key held before, so two scopes on one key must not be
  // nested.
  ~ScopedSetting() { EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key_); }

 private:
  std::string key_;
};

LevelMeta levelWithStars(int one, int two, int three) {
  LevelMeta level;
  level.setStarScore(1, one);
  level.setStarScore(2, two);
  level.setStarScore(3, three);
  return level;
}

// Each star is worth a third of the bar, and the score's place between two thresholds fills part
// of the next third. With thresholds 100, 200 and 400, a score of 150 is halfway to the second
// star: 1/3 + 1/2 * 1/3 = 0.5. A score of 50 still gets the first third and one star, as a
// finished level is shown with at least one, and 9000 stops at a full bar.
TEST(StarFill, FillsAThirdPerStarAndThePartTowardsTheNext) {
  const LevelMeta level = levelWithStars(100, 200, 400);
  struct Case {
    int score;
    float fill;
    int stars;
  };
  for (const Case& c : {Case{50, 1.0f / 3, 1}, Case{100, 1.0f / 3, 1}, Case{150, 0.5f, 1}, Case{200, 2.0f / 3, 2},
                        Case{300, 2.0f / 3 + 1.0f / 6, 2}, Case{400, 1.0f, 3}, Case{9000, 1.0f, 3}}) {
    EXPECT_NEAR(StarFill::fillTarget(level, c.score), c.fill, 1e-5) << c.score;
    EXPECT_EQ(StarFill::starCountThisAttempt(level, c.score), c.stars) << c.score;
  }
  // Starts as true so that the false checked below can only have been written by the call.
  bool reached = true;
  StarFill::fillTarget(level, 10, &reached);
  EXPECT_FALSE(reached);
  // Two stars on one threshold: no band to divide by.
  EXPECT_NEAR(StarFill::fillTarget(levelWithStars(100, 100, 100), 100), 1.0f, 1e-5);
  // The equal pair lies above this score, so the band from 100 to 200 is still divided normally
  // and 150 gives a half.
  EXPECT_NEAR(StarFill::fillTarget(levelWithStars(100, 200, 200), 150), 0.5f, 1e-5);
}

// Adds the canvas interface to the director fixture. The pointers below are filled by
// buildInterface, so a test must call it before panel() or stackNames().
class LevelScreensTest : public testing::DirectorTest {
 protected:
  // The screens read the shipped texts, as in the game.
  void SetUp() override {
    testing::DirectorTest::SetUp();
    useShippedTexts();
    // A key without a text becomes an empty string, so a missing text shows up as a failed
    // comparison and not as an exception.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
  }
  void TearDown() override {
    // The source is cleared before the base fixture takes down the game, the reverse of the order
    // in SetUp.
    LocalizedTextLookup::setSource({});
    testing::DirectorTest::TearDown();
  }

  // The interface root with the panel stack and both screens, drawn at width x height.
  void buildInterface(int width, int height) {
    // The surface gets its size here because the screenshot suite runs the same setup at two
    // sizes; headless means that no window is needed.
    render = &game.game().addSystem<RenderSystem>(
        RenderSurfaceOptions{.headless = true, .width = width, .height = height});
    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    root->addComponent<AnimationHelper>();
    RectTransform* map = PanelStyle::fullScreen("mainmenu", root->transform());
    map->gameObject()->addComponent<Image>()->color = Rgba::fromHex(0x6FBF73FF);
    map->gameObject()->addComponent<PanelMover>();
    LevelScreens::buildPanels(root->transform());
    menu->bootstrap();
    // The map goes to the bottom of the stack first, so that popping a level screen leaves
    // something underneath. The test of the continue button relies on finding it there alone.
    MenuController::showUI("mainmenu");
    game.step(2);
  }

  // Looks up a direct path below the interface root and does not check the result of find, so the
  // name must be that of a panel that has been built.
  template <class Panel>
  Panel* panel(const char* name) {
    return root->transform()->find(name)->gameObject()->getComponent<Panel>();
  }

  // Builds one tab-separated level definition and runs it as a command. The number, map, mode, row
  // count and objective count vary; the other fields are fixed, and their order matters because
  // they are told apart by position alone.
  void defineObjectiveLevel(int number, const std::string& mode, int objectiveCount, int rows,
                            const std::string& map = "main") {
    run("_dlv3\t" + std::to_string(number) + "\t" + map + "\t" + mode + "\t10\t20\t" + std::to_string(rows) +
        "\t30\t0\t0\t0\t0\t3\t1\t1\t0\t" + std::to_string(objectiveCount) + "\tdefault\tsquares\n");
  }

  std::vector<std::string> stackNames() const {
    std::vector<std::string> names;
    for (PanelMover* mover : menu->currentPanels()) names.push_back(mover->gameObject()->name());
    return names;
  }

  // Null until buildInterface runs. They point at objects that the game holds and must not be
  // deleted here.
  RenderSystem* render = nullptr;
  GameObject* root = nullptr;
  MenuController* menu = nullptr;
};

// The two modes take their number from different fields. The clearall level has an objective count
// of 0 and prints its 12 rows, while the painting level has 9 rows and prints its count of 25.
TEST_F(LevelScreensTest, TheObjectiveTextAndIconFollowTheLevelsObjective) {
  buildInterface(216, 384);
  defineObjectiveLevel(4, "clearall", 0, 12);
  defineObjectiveLevel(5, "painting", 25, 9);
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  struct Case {
    int level;
    std::string text;
    GameObject* icon;
  };
  for (const Case& c : {Case{4, "Clear every block in 12 rows", detail->objectiveClear.get()},
                        Case{5, "Paint 25 blocks", detail->objectivePainting.get()}}) {
    LevelDetailPanel::showLevelDetail(c.level, std::nullopt, std::nullopt);
    game.step(30);
    EXPECT_EQ(detail->levelObjective->text, c.text);
    EXPECT_EQ(detail->levelTitle->text, "Level " + std::to_string(c.level));
    EXPECT_TRUE(c.icon->activeSelf());
    EXPECT_EQ(detail->objectiveGems->activeSelf(), false);
    // No boost unlocked: the card gives up the boost row's height.
    EXPECT_FALSE(detail->startWithBoostParent->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(detail->layoutControl->preferredHeight, detail->preferredHeight - 330.0f);
    // The panel is popped and given time to leave, so the second case goes through a full opening
    // and has to switch the icons of the first one back.
    MenuController::popUI();
    game.step(30);
  }
}

TEST_F(LevelScreensTest, AMissingRevisionFallsBackAndAMissingLevelPopsThePanel) {
  buildInterface(216, 384);
  defineObjectiveLevel(6, "gems", 14, 8);
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  // Only the plain level 6 is defined, so the request for revision b has to end up showing that
  // one.
  LevelDetailPanel::showLevelDetail(6, "b", std::nullopt);
  game.step(30);
  EXPECT_EQ(detail->levelObjective->text, "Collect 14 gems");
  EXPECT_TRUE(LevelDetailPanel::isShowing());
  MenuController::popUI();
  game.step(30);

  // No level 77 exists. The request itself is accepted, and the panel is gone again once the steps
  // have run.
  LevelDetailPanel::showLevelDetail(77, std::nullopt, std::nullopt);
  game.step(30);
  EXPECT_FALSE(LevelDetailPanel::isShowing());
}

// Uses the switch alone, without a panel, so the label and marker that a built panel would supply
// are made and wired by hand.
TEST_F(LevelScreensTest, ABoostSwitchShowsItsStockAsTimesAndMarksARecommendationOnlyWhenConfigured) {
  HeldBoosts boosts;
  SlotHandle boostsSlot = LevelStartBoosts::install(boosts);
  GameObject* object = GameObject::create("BounceVisionSwitch");
  auto* toggle = object->addComponent<StartWithBoostButton>();
  toggle->boostType = "bouncevision";
  toggle->countLabel = Ref<Text>(GameObject::create("Count", object->transform())->addComponent<Text>());
  toggle->recommendedMarker = Ref<GameObject>(GameObject::create("Recommended", object->transform()));
  LevelMeta level;
  level.boostRecommendations = {"bouncevision"};
  // The same switch is set up twice, first without and then with the marker, so the marker has to
  // follow the setting on each setup and not just keep its initial state.
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    EnvironmentController::instance().addEnvironmentValueForKey(shown ? "true" : "false", "show boost recommendations");
    ASSERT_TRUE(toggle->boostrap(&level));
    EXPECT_EQ(toggle->countLabel->text, "x2");
    EXPECT_EQ(toggle->recommendedMarker->activeSelf(), shown);
  }
  // Removes the setting by hand, since its value changed within the test; left in place it would
  // reach later tests through the shared controller.
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "show boost recommendations");
}

TEST_F(LevelScreensTest, PlayHandsTheToggledBoostsToTheDirectorAndTheLevelToTheMap) {
  HeldBoosts boosts;
  RecordingGate gate;
  SlotHandle boostsSlot = LevelStartBoosts::install(boosts);
  SlotHandle gateSlot = LevelStartGate::install(gate);
  buildInterface(216, 384);
  defineObjectiveLevel(8, "oozes", 6, 10);
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  LevelDetailPanel::showLevelDetail(8, std::nullopt, std::nullopt);
  game.step(30);
  // With boosts unlocked the card keeps its full height, the counterpart of the 330 taken off when
  // the boost row is hidden.
  EXPECT_FLOAT_EQ(detail->layoutControl->preferredHeight, detail->preferredHeight);
  detail->boostButtons[0]->powerupButtonWasPressed();
  // Each press flips the switch, so the third one leaves it on, like the single press on the first
  // switch. The middle switch is untouched and its boost must be missing from the result.
  detail->boostButtons[2]->powerupButtonWasPressed();
  detail->boostButtons[2]->powerupButtonWasPressed();
  detail->boostButtons[2]->powerupButtonWasPressed();
  detail->playWasPressed();
  // Two plays are made, yet each boost is expected once, so the second play must not add to the
  // list left by the first. The revision is appended to the level number in the recorded start,
  // giving 8b.
  detail->playRevisionWasPressed("b");
  // The doubles are locals that outlive their slots, so their lists can still be read after the
  // release.
  boostsSlot.reset();
  gateSlot.reset();
  EXPECT_EQ(boosts.started, (std::vector<std::string>{"canofballs", "superwumble"}));
  EXPECT_EQ(gate.starts, (std::vector<std::string>{"8@main", "8b@main"}));
}

// The double closes its free item panel at once, so the callout, the seen mark and the arrow all
// happen within the steps after opening.
TEST_F(LevelScreensTest, TheFreeBoostCalloutShowsOnTheMainMapOnlyAndItsLessonFlipsTheToggle) {
  CalloutBoosts boosts;
  SlotHandle boostsSlot = LevelStartBoosts::install(boosts);
  buildInterface(216, 384);
  defineObjectiveLevel(8, "oozes", 6, 10);
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  LevelDetailPanel::showLevelDetail(8, std::nullopt, "main");
  game.step(30);
  EXPECT_EQ(boosts.panels, std::vector<std::string>{"bouncevision/tutorial"});
  EXPECT_EQ(boosts.seen, std::vector<std::string>{"bouncevision"});
  EXPECT_EQ(boosts.highlights, std::vector<std::string>{"Tap to start with Bounce Vision!"});
  EXPECT_FALSE(detail->boostButtons[1]->isOn());
  // The notification stands for the player's tap on the highlighted switch. It is posted twice to
  // show that the lesson listens once: if both posts flipped the switch, it would end up off
  // again.
  NotificationServer::instance().postNotification("PowerupButtonWasPressedNotification");
  NotificationServer::instance().postNotification("PowerupButtonWasPressedNotification");
  EXPECT_TRUE(detail->boostButtons[1]->isOn());
  MenuController::popUI();
  game.step(30);

  // The same level number is defined on another map, so the map name is the only thing that can
  // hold back the callout.
  defineObjectiveLevel(8, "oozes", 6, 10, "spring_event");
  LevelDetailPanel::showLevelDetail(8, std::nullopt, "spring_event");
  game.step(30);
  EXPECT_TRUE(LevelDetailPanel::isShowing());
  // The one entry is from the main map; the second opening added none.
  EXPECT_EQ(boosts.panels.size(), 1u);
  boostsSlot.reset();
}

TEST_F(LevelScreensTest, RevisionButtonsShowForTheLocalDebugSwitchButNeverForConfiguration) {
  buildInterface(216, 384);
  defineObjectiveLevel(12, "gems", 5, 10);
  // Written out by hand because defineObjectiveLevel takes a plain number and cannot produce the
  // revision 12b.
  run("_dlv3\t12b\tmain\tgems\t10\t20\t10\t30\t0\t0\t0\t0\t3\t1\t1\t0\t5\tdefault\tsquares\n");
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  // Gives one character per revision button in order, plus for active and minus for hidden. As
  // only 12b is defined, the expected result is the middle button alone.
  const auto shown = [&] {
    std::string buttons;
    for (const Ref<GameObject>& button : detail->revisionButtons) buttons += button->activeSelf() ? '+' : '-';
    return buttons;
  };
  {
    // A value from the configuration must not reveal the buttons, even with a revision defined
    // that they could start.
    ScopedSetting remote("showDebugButtons", "true");
    LevelDetailPanel::showLevelDetail(12, std::nullopt, std::nullopt);
    game.step(30);
    EXPECT_EQ(shown(), "---");
    MenuController::popUI();
    game.step(30);
  }
  BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"-showDebugButtons", "yes"});
  LevelDetailPanel::showLevelDetail(12, std::nullopt, std::nullopt);
  game.step(30);
  // The arguments are shared by the whole process, so they are dropped as soon as the panel is
  // open. The buttons keep the state they were given on opening, which is why the check can
  // follow.
  BuildTimeConfig::setRunTimeArgs(std::nullopt);
  EXPECT_EQ(shown(), "-+-");
}

TEST_F(LevelScreensTest, StarsPopAtAThirdTwoThirdsAndFull) {
  buildInterface(216, 384);
  auto* success = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName);
  MenuController::showUI(GameSuccessPanel::kPanelName);
  game.step(2);
  // A star counts as waiting, drawn as a dot, while its animation stands at the front and is not
  // playing. Once started it becomes an asterisk and stays one, whether it is still running or has
  // ended.
  const auto popped = [&] {
    std::string shown;
    for (const Ref<SimpleAnimator>& star : success->stars) shown += star->isAtFront() && !star->animationIsPlaying() ? '.' : '*';
    return shown;
  };
  // The stars must be waiting before the first step, or the rising sequence below would prove
  // nothing.
  ASSERT_EQ(popped(), "...");
  struct Step {
    float fill;
    const char* stars;
  };
  // The fills only rise, since a popped star is not reset between steps. 0.33 and 0.66 lie just
  // under the exact thirds and must still pop their stars, so those limits leave some room for
  // rounding; the last star waits for 1.0, and 0.99 is not enough.
  for (const Step& step : {Step{0.2f, "..."}, Step{0.33f, "*.."}, Step{0.5f, "*.."}, Step{0.66f, "**."},
                           Step{0.99f, "**."}, Step{1.0f, "***"}}) {
    success->starCheck(step.fill);
    EXPECT_EQ(popped(), step.stars) << step.fill;
  }
}

TEST_F(LevelScreensTest, ThreeStarsCelebrateWithFireworksUntilTheScreenLeaves) {
  buildInterface(216, 384);
  defineLevel(3, 3, 1, 1);
  startLevel(3);
  // A score of 35 earns all three stars on this level, while the 26 used for the screenshots falls
  // short of the third.
  overseer->scoring().awardScore(35);
  GameSuccessPanel::showGameSuccess(true);
  // The bar fills over time, so the title, particles and full thermometer are read after 150
  // steps.
  game.step(150);
  auto* success = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName);
  EXPECT_TRUE(success->perfectLevel());
  EXPECT_EQ(success->titleLabel->text, "Perfect!");
  EXPECT_EQ(success->victoryParticlesKey(), "UI_Confetti");
  EXPECT_EQ(success->thisScore->text, "35");
  EXPECT_TRUE(success->fireworksParticleID().has_value());
  EXPECT_NEAR(success->starThermometer->fillAmount(), 1.0f, 1e-5);
  // Leaving the screen must end the particles too, as the fireworks are tracked by an ID that
  // would otherwise stay set.
  MenuController::popUI();
  game.step(60);
  EXPECT_FALSE(success->fireworksParticleID().has_value());
  EXPECT_FALSE(success->confettiParticles->isPlaying());
}

TEST_F(LevelScreensTest, TheGifPreviewCalloutFollowsProgressChatsStarsAndItsChance) {
  // Reports a chat that has not been seen after whatever level is asked about.
  struct UnseenChat : MapNarrative {
    std::optional<Holder> narrativeChatForLevel(int levelNumber, const std::optional<std::string>&) override {
      return Holder{levelNumber, false};
    }
  };
  buildInterface(216, 384);
  defineLevel(3, 3, 1, 1);
  startLevel(3);
  GameSuccessPanel::showGameSuccess(true);
  game.step(2);
  auto* success = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName);
  EnvironmentController& config = EnvironmentController::instance();
  EXPECT_FALSE(success->shouldCalloutGifPreview()) << "below level 10 of the main map";
  // A limit of 0 takes the level number out of the question, leaving score, chance and chat to
  // decide.
  config.addEnvironmentValueForKey("0", "level number to allow gif preview");

  // The draw is replayed from one seed: with the chance at 1.5 times it, only a full score passes.
  KuldraRandom::Init(77u);
  // The threshold is derived from the draw, so the test does not depend on which number the seed
  // yields. If the draw were 0.4, the setting would be 0.6: a full score passes with 0.4 against
  // 0.6, while lower scores must reduce the chance far enough to fail.
  const float draw = KuldraRandom::value();
  config.addEnvironmentValueForKey(std::to_string(1.5f * draw), "show gif preview callout chance");
  struct Case {
    int score;
    bool shown;
  };
  int scored = 0;
  for (const Case c : {Case{15, false}, Case{25, false}, Case{35, true}}) {
    // awardScore adds to the running total, so only the difference is awarded: 15, then 10, then
    // 10 more to reach 35.
    overseer->scoring().awardScore(c.score - scored);
    scored = c.score;
    // Each check uses up a draw, so the seed is set again to make every case meet the same number.
    KuldraRandom::Init(77u);
    EXPECT_EQ(success->shouldCalloutGifPreview(), c.shown) << c.score;
  }
  // A chance of 0 turns down even the full score, so the true result below can come only from the
  // chat.
  config.addEnvironmentValueForKey("0", "show gif preview callout chance");
  EXPECT_FALSE(success->shouldCalloutGifPreview());
  UnseenChat chat;
  {
    SlotHandle chatSlot = MapNarrative::install(chat);
    EXPECT_TRUE(success->shouldCalloutGifPreview()) << "an unseen chat after the level";
  }
  for (const char* key : {"level number to allow gif preview", "show gif preview callout chance"})
    config.addEnvironmentValueForKey(std::nullopt, key);
}

TEST_F(LevelScreensTest, CelebrationSoundsStopSevenSecondsAfterTheFirst) {
  buildInterface(216, 384);
  defineLevel(3, 3, 1, 1);
  startLevel(3);
  GameSuccessPanel::showGameSuccess(true);
  game.step(2);
  auto* sounds = root->transform()->find("GameSuccessPanel")->gameObject()->getComponentInChildren<GameSuccessWumbleSounds>(true);
  ASSERT_NE(sounds, nullptr);
  sounds->reset();
  sounds->PlaySuccessSound();
  // At 60 steps a second this is six seconds. The second sound then plays inside the window, and
  // 90 more steps reach 7.5 seconds after the first sound but only 1.5 after the second, so the
  // limit must count from the first.
  game.step(6 * 60);
  sounds->PlaySuccessSound();
  EXPECT_TRUE(sounds->isAllowedToPlaySound());
  game.step(90);
  EXPECT_FALSE(sounds->isAllowedToPlaySound());
  // Resetting forgets the first sound and opens the window again for the next celebration.
  sounds->reset();
  EXPECT_TRUE(sounds->isAllowedToPlaySound());
}

// Builds board entries from pairs of rank and score; the entry whose rank equals me is marked as
// the player's own. Names are derived from the rank, such as P57, and the last two fields stay
// empty.
std::vector<LeaderboardEntry> ranks(std::initializer_list<std::pair<int, int>> rankAndScore, int me) {
  std::vector<LeaderboardEntry> entries;
  for (const auto& [rank, score] : rankAndScore) entries.push_back({rank, score, rank == me, "P" + std::to_string(rank), "", ""});
  return entries;
}

TEST_F(LevelScreensTest, TheLeaderboardStripPlacesRowsWithASeparatorAtTheGapAndScrollsToThePlayer) {
  ScopedSetting boardsOn("enable per level leaderboards", "true");
  AnsweringBoards boards;
  SlotHandle boardsSlot = LevelLeaderboards::install(boards);
  buildInterface(216, 384);
  defineObjectiveLevel(9, "gems", 5, 10);
  auto* detail = panel<LevelDetailPanel>(LevelDetailPanel::kPanelName);
  LevelLeaderboardStrip* strip = detail->gameSparksParent.get();
  // Identifies the rows by the score they show, in the order they are laid out, so a misplaced row
  // fails the comparison as well as a missing one.
  const auto activeRows = [&] {
    std::vector<std::string> names;
    for (GameSparksScoreDisplay* row :
         strip->scoreDisplayScroll->content->gameObject()->getComponentsInChildren<GameSparksScoreDisplay>()) {
      names.push_back(std::to_string(row->shownScore()));
    }
    return names;
  };
  struct Case {
    std::vector<LeaderboardEntry> entries;
    std::vector<std::string> rows;
    bool separator;
    bool noScores;
    bool scrolls;
  };
  // An empty board shows the no-scores notice. The jump from rank 3 to 57 brings in the separator.
  // In the third case rank 0 and the zero score at rank 3 are left out, but the player's own zero
  // at rank 4 stays, giving 90 and 0. Four rows fit without scrolling and six do not.
  const std::vector<Case> cases{
      {{}, {}, false, true, false},
      {ranks({{1, 90}, {2, 80}, {3, 70}, {57, 12}}, 57), {"90", "80", "70", "12"}, true, false, false},
      {ranks({{1, 90}, {0, 80}, {3, 0}, {4, 0}}, 4), {"90", "0"}, false, false, false},
      {ranks({{1, 90}, {2, 80}, {3, 70}, {4, 60}, {5, 50}, {6, 40}}, 6), {"90", "80", "70", "60", "50", "40"}, false,
       false, true},
  };
  for (const Case& c : cases) {
    boards.entries = c.entries;
    LevelDetailPanel::showLevelDetail(9, std::nullopt, std::nullopt);
    game.step(30);
    // The panel has been open for 30 steps without an answer, so the strip is filled after the
    // opening has finished, as with a slow reply.
    boards.answerNow();
    game.step(2);
    EXPECT_TRUE(strip->gameObject()->activeSelf());
    EXPECT_EQ(activeRows(), c.rows);
    EXPECT_EQ(strip->gameSparksScoreSeparator->activeSelf(), c.separator);
    EXPECT_EQ(strip->gameSparksNoScores->activeSelf(), c.noScores);
    EXPECT_EQ(strip->scoreDisplayScroll->horizontal, c.scrolls);
    if (c.scrolls) {
      // The player is the last of six rows, so the strip has to rest in its far half.
      EXPECT_GT(strip->scoreDisplayScroll->horizontalNormalizedPosition(), 0.5f);
    }
    MenuController::popUI();
    game.step(30);
  }
  // The panel was opened without a map, and the request names main, so that is the default.
  EXPECT_EQ(boards.asked.front(), "main:9");
  boardsSlot.reset();
}

// The board's entries are fixed beforehand and do not react to the posted score; the player's
// entry repeats the 26 so that both agree.
TEST_F(LevelScreensTest, TheWinIsPostedAndTheStripScrollsToTheFarEndPastAGap) {
  ScopedSetting boardsOn("enable per level leaderboards", "true");
  AnsweringBoards boards;
  boards.entries = ranks({{1, 90}, {2, 80}, {3, 70}, {4, 60}, {40, 26}}, 40);
  SlotHandle boardsSlot = LevelLeaderboards::install(boards);
  buildInterface(216, 384);
  defineLevel(3, 3, 1, 1);
  startLevel(3);
  overseer->scoring().awardScore(26);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  boards.answerNow();
  // The extra steps let the scroll run to its end, which is compared with exactly 1.
  game.step(60);
  LevelLeaderboardStrip* strip = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName)->gameSparksParent.get();
  EXPECT_EQ(boards.posted, std::vector<std::string>{"main:3=26"});
  EXPECT_TRUE(strip->gameSparksScoreSeparator->activeSelf());
  EXPECT_FLOAT_EQ(strip->scoreDisplayScroll->horizontalNormalizedPosition(), 1.0f);
  boardsSlot.reset();
}

TEST_F(LevelScreensTest, ContinueRunsTheNotificationPromptBeforeRateMeOnLevelOne) {
  ScopedSetting prompt("show notification prompt after level 1", "true");
  RecordingPrompts prompts;
  prompts.rateMeDue = true;
  SlotHandle promptsSlot = PostLevelPrompts::install(prompts);
  buildInterface(216, 384);
  defineLevel(1, 3, 1, 1);
  startLevel(1);
  overseer->scoring().awardScore(15);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  panel<GameSuccessPanel>(GameSuccessPanel::kPanelName)->mapButtonWasPressed();
  // Read straight after the press without a step, which works because the recorder runs each
  // completion at once. No interstitial is recorded when the rating prompt is due.
  EXPECT_EQ(prompts.calls, (std::vector<std::string>{"notification", "rateme"}));

  prompts.calls.clear();
  prompts.rateMeDue = false;
  // Shows the success panel again without finishing the level a second time. With no rating due,
  // the interstitial takes its place and the way leads back to the map.
  MenuController::showUI(GameSuccessPanel::kPanelName);
  game.step(30);
  panel<GameSuccessPanel>(GameSuccessPanel::kPanelName)->mapButtonWasPressed();
  game.step(30);
  EXPECT_EQ(prompts.calls, (std::vector<std::string>{"notification", GameSuccessPanel::kPostLevelPlacement}));
  EXPECT_EQ(stackNames(), std::vector<std::string>{"mainmenu"});
  promptsSlot.reset();
}

TEST_F(LevelScreensTest, ReachingTheConfiguredLevelUnlocksTheFreeGiftsOnce) {
  ScopedSetting gifts("free gift after level", "3");
  buildInterface(216, 384);
  defineLevel(2, 3, 1, 1);
  defineLevel(3, 3, 1, 1);
  startLevel(2);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  // Level 2 is below the configured 3, so finishing it must leave the gifts locked; only the next
  // win reaches the limit.
  EXPECT_FALSE(GameStateController::itemIsUnlocked(GameStateLocks::freeGifts));
  MenuController::popUI();
  game.step(30);
  startLevel(3);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::freeGifts));
}

TEST_F(LevelScreensTest, TheDailyChallengeShowsItsTitleAndReturnsThroughItsLootToTheEventsList) {
  DailyChallengeMap events;
  RecordingPrompts prompts;
  SlotHandle eventsSlot = MapAndEvents::install(events);
  SlotHandle promptsSlot = PostLevelPrompts::install(prompts);
  buildInterface(216, 384);
  defineLevel(4, 3, 1, 1);
  startLevel(4);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  auto* success = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName);
  EXPECT_EQ(success->levelNumber->text, "Daily Challenge");
  EXPECT_FALSE(success->levelStarsParent->activeSelf());
  // The loot comes before the interstitial, and both are recorded at once because each completion
  // runs inside its call.
  success->mapButtonWasPressed();
  EXPECT_EQ(prompts.calls, (std::vector<std::string>{"loot", GameSuccessPanel::kPostLevelPlacement}));
  game.step(30);
  EXPECT_FALSE(LevelDetailPanel::isShowing());
  // The double calls each map the daily challenge, so a detail panel asked for now must not stay
  // up, whatever the map name.
  LevelDetailPanel::showLevelDetail(1, std::nullopt, "dc");
  game.step(30);
  EXPECT_FALSE(LevelDetailPanel::isShowing());
  eventsSlot.reset();
  promptsSlot.reset();
}

TEST_F(LevelScreensTest, TheDailySeededLevelGoesToItsOwnScreenAndBackToTheLeaderboards) {
  DailySeededLevels events;
  RecordingPrompts prompts;
  SlotHandle eventsSlot = MapAndEvents::install(events);
  SlotHandle promptsSlot = PostLevelPrompts::install(prompts);
  buildInterface(216, 384);
  defineLevel(4, 3, 1, 1);
  startLevel(4);
  GameSuccessPanel::showGameSuccess(true);
  game.step(30);
  EXPECT_FALSE(MenuController::panelIsShowing(GameSuccessPanel::kPanelName));
  // The panel object exists in the tree even though it was not shown, so its handler can be called
  // directly to test the way back.
  panel<GameSuccessPanel>(GameSuccessPanel::kPanelName)->mapButtonWasPressed();
  EXPECT_EQ(events.unloads, 1);
  EXPECT_EQ(prompts.calls, std::vector<std::string>{GameSuccessPanel::kPostLevelPlacement});
  eventsSlot.reset();
  promptsSlot.reset();
}

// Screenshots of both screens at the reference size and on a super-thin phone.
class LevelScreensShots : public LevelScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LevelScreensShots, BothScreensDraw) {
  const auto [width, height] = GetParam();
  HeldBoosts boosts;
  SlotHandle boostsSlot = LevelStartBoosts::install(boosts);
  ScopedSetting boardsOn("enable per level leaderboards", "true");
  AnsweringBoards boards;
  // The player's 26 at rank 18 matches the score awarded further down, and the jump from rank 3 to
  // 18 puts the separator in the picture.
  boards.entries = ranks({{1, 2450}, {2, 1980}, {3, 1210}, {18, 26}, {19, 24}}, 18);
  SlotHandle boardsSlot = LevelLeaderboards::install(boards);
  buildInterface(width, height);
  defineObjectiveLevel(12, "clearall", 0, 18);
  LevelDetailPanel::showLevelDetail(12, std::nullopt, std::nullopt);
  game.step(20);
  // Answers the detail panel's request. This empties pending, so the later answerNow serves the
  // request made by the success screen.
  boards.answerNow();
  game.step(20);
  // The size is part of each file name, so the images of the two runs can be kept in one folder.
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  render->saveCapture(game.dataFolder() / ("level_detail_" + size + ".png"));
  EXPECT_TRUE(LevelDetailPanel::isShowing());
  MenuController::popUI();
  game.step(40);
  boostsSlot.reset();

  defineLevel(3, 3, 1, 1);
  startLevel(3);
  overseer->scoring().awardScore(26);
  GameSuccessPanel::showGameSuccess(true);
  game.step(20);
  boards.answerNow();
  game.step(100);
  boardsSlot.reset();
  render->saveCapture(game.dataFolder() / ("level_success_" + size + ".png"));
  auto* success = panel<GameSuccessPanel>(GameSuccessPanel::kPanelName);
  EXPECT_EQ(success->titleLabel->text, "Level Complete!");
  // The images are copied out only when the variable is set. copy_file does not create folders, so
  // the named one must exist already; otherwise it throws and fails the test. Images from an
  // earlier run are overwritten.
  if (const char* keep = std::getenv("CAROM_KEEP_SHOTS")) {
    std::filesystem::copy_file(game.dataFolder() / ("level_detail_" + size + ".png"),
                               std::filesystem::path(keep) / ("level_detail_" + size + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(game.dataFolder() / ("level_success_" + size + ".png"),
                               std::filesystem::path(keep) / ("level_success_" + size + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Both sizes share a width of 1080, so the runs differ in height alone.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelScreensShots,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1080, 2400)));

}  // namespace
}  // namespace carom
