/*
 * Plays a new player's first launch from the first lesson to a won level, then restarts on a copy
 * of the saved data to see that the onboarding stays closed. A second test pauses between two
 * lessons. Both drive a game object through taps and aimed throws, and recognise a lesson by its
 * displayed text. What the player sees is checked on the panels, while the order of the lessons is
 * checked from the analytics events read back from disk. The steps build on one another, so a
 * lesson that does not show stops the test there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "playfield/aim/DragInput.h"
#include "playfield/character/CharacterAnimator.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/pause/PausePanel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The onboarding's steps in the local analytics file, in the order they were sent.
std::vector<int> sentSteps() {
  std::vector<int> steps;
  // A file that cannot be read counts as empty and gives no steps.
  std::istringstream lines(Files::readText(LocalEngineAnalyticsService::eventsFile()).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    // With exceptions turned off, a line that is not valid JSON yields a discarded value, which is
    // not an object and is skipped like any other event.
    const Json event = Json::parse(line, nullptr, false);
    if (!event.is_object() || event.value("name", "") != "EVENT_TUTORIAL_STEP") continue;
    // The parameters may sit in their own object or directly in the event; both forms are read.
    const Json& parameters = event.contains("parameters") ? event["parameters"] : event;
    if (parameters.value("onboarding_id", "") == "v3") steps.push_back(parameters.value("step_number", 0));
  }
  return steps;
}

// Points on the border count as inside.
bool contains(const Rect& frame, Vector2 point) {
  return point.x >= frame.xMin() && point.x <= frame.xMax() && point.y >= frame.yMin() && point.y <= frame.yMax();
}

// Brings a world position into interface coordinates, so that it can be compared with a lesson's
// frame; the depth is dropped.
Vector2 interfacePointOf(Vector3 world) {
  const Vector3 at = MenuController::instance()->uiPositionForWorldPosition(world);
  return {at.x, at.y};
}

// A new player's first launch on a phone-sized screen, played through the platform's input queue:
// taps on what the lessons draw and drags on the playfield.
class OnboardingGame : public PlayableGame {
 public:
  explicit OnboardingGame(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    // These choices are made in the constructor so that they are in place before a test calls
    // bootToTheEnd.
    newPlayer = true;
    goThroughLessons = false;
    RenderSystem::current()->resize(1080, 1920);
  }
  // The empty body makes the class concrete, so a test can create games as plain local objects and
  // run two of them one after the other, which a fixture would not allow.
  void TestBody() override {}
  using PlayableGame::aimAlong;
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  void screenshot(const std::string& name) {
    EXPECT_TRUE(saveScreen("onboarding", name)) << name;
  }

  // Waits for the lesson with this text, settles it and keeps its picture.
  PlayfieldHighlightPanel* lesson(const char* key, const std::string& picture, int seconds = 20) {
    // The text is compared as well as the active state, so a different lesson still on screen does
    // not end the wait. The result is null when the time runs out.
    const std::string expected = LocalizedTextLookup::stringForKey(key);
    const bool shown = stepSeconds(
        [&] {
          const PlayfieldHighlightPanel* panel = PlayfieldHighlightPanel::current();
          return PlayfieldHighlightPanel::isCurrentlyActive() && panel && panel->shownText() == expected;
        },
        seconds);
    if (!shown) return nullptr;
    // A second of frames passes before the picture; the panel is then looked up afresh for the
    // caller.
    test.step(kFramesPerSecond);
    screenshot(picture);
    return PlayfieldHighlightPanel::current();
  }

  // Succeeds only when the tap was taken and the lesson went away within five seconds.
  bool tapToContinue() {
    if (!ScreenTaps::tap(PlayfieldHighlightPanel::kPanelName, "AnywhereButton")) return false;
    return stepSeconds([] { return !PlayfieldHighlightPanel::isCurrentlyActive(); }, 5);
  }

  // One throw at the lowest block, once aiming is open; false when aiming never opens.
  bool throwAtTheLowestBlock() {
    if (!stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) return false;
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    const PooledBlock* lowest = director->lowestBlock();
    // No block is left to aim at, so there is no throw.
    if (lowest == nullptr) return false;
    const Vector3 from = director->characterBallLauncher()->transform()->position();
    const Vector3 to = lowest->worldPosition();
    // The aim is the difference of the two positions: from (0, -5) to a block at (2, 3) it is (2,
    // 8).
    aimAlong(to.x - from.x, to.y - from.y);
    // Aiming that closes is the sign that the drag was taken as a shot; the balls may still be in
    // flight on return.
    return stepSeconds([] { return !DragInput::isActiveAndWaitingForDragInput(); }, 5);
  }

  // Throws until a lesson shows; at most `throws` throws.
  bool throwUntilALessonShows(int throws) {
    for (int i = 0; i < throws; ++i) {
      // Checked before throwing, because a lesson keeps aiming closed and the throw would wait out
      // its time.
      if (PlayfieldHighlightPanel::isCurrentlyActive()) return true;
      // A throw can also fail because a lesson opened while it waited for aiming, so the lesson
      // decides the result.
      if (!throwAtTheLowestBlock()) return PlayfieldHighlightPanel::isCurrentlyActive();
      // The wait ends on a lesson or on open aiming. Only the lesson is a success; open aiming
      // leads to the next throw.
      if (stepSeconds(
              [] {
                return PlayfieldHighlightPanel::isCurrentlyActive() || DragInput::isActiveAndWaitingForDragInput();
              },
              60) &&
          PlayfieldHighlightPanel::isCurrentlyActive())
        return true;
    }
    return false;
  }
};

// Where the lessons sent their steps: the positive ones in order, each miss only in its lesson.
void expectStepsInOrder(const std::vector<int>& steps) {
  std::vector<int> positive;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] >= 0) {
      positive.push_back(steps[i]);
      continue;
    }
    // A negative step is judged by the last positive one before it: -1 must follow 7 and any other
    // miss must follow 9. In 6, 7, -1, -1, 8 both misses see 7 and pass. A miss ahead of the first
    // positive step sees 0 and fails.
    const int before = positive.empty() ? 0 : positive.back();
    EXPECT_EQ(before, steps[i] == -1 ? 7 : 9) << "miss " << steps[i] << " after step " << before;
  }
  // The whole list is compared, so a positive step that is left out, repeated or out of order
  // fails.
  EXPECT_EQ(positive, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(OnboardingPlayTest, ANewPlayerIsWalkedThroughLevelOneLessonByLessonAndARestartGoesToTheMap) {
  std::string pattern = (fs::temp_directory_path() / "carom-onboarding-XXXXXX").string();
  // mkdtemp writes the real name over the X characters in place, so the path may only be taken
  // from the string afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  {
    // The inner scope destroys the first game before the second one starts on the copied data.
    OnboardingGame game;
    ASSERT_TRUE(game.bootToTheEnd());
    ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(OnboardingV3Panel::kPanelName); }, 5))
        << "a first launch opens the onboarding, not the map";
    EXPECT_EQ(MenuController::mainGroup(), MapPanel::kGameViewGroup);
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    ASSERT_EQ(director->levelNumber(), 1);
    EXPECT_TRUE(director->isTutorialLevel());
    EXPECT_EQ(Preferences::device().getInt(OnboardingV3Panel::kWumbleCountPreference, 0), 1);

    // The character, framed where it stands.
    PlayfieldHighlightPanel* shown = game.lesson("tutorialv3_intro_wumble", "01_character");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mode(), HighlightMode::continueFrame);
    // The character's world position, converted to interface coordinates, must fall within the
    // frame.
    EXPECT_TRUE(contains(shown->frameRect(), interfacePointOf(director->characterAnimator()->transform()->position())));
    EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput()) << "aiming is locked during a lesson";
    ASSERT_TRUE(game.tapToContinue());

    // The lowest block, framed; no rows come in after the lesson shots.
    shown = game.lesson("tutorialv3_intro_block", "02_block");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(contains(shown->frameRect(), interfacePointOf(director->lowestBlock()->worldPosition())));
    EXPECT_EQ(director->rowAdvance(), 0);
    ASSERT_TRUE(game.tapToContinue());

    // The aim demonstration and its "try it" button; aiming opens only once it is pressed.
    ASSERT_TRUE(game.stepSeconds([] { return ScreenTaps::element(OnboardingV3Panel::kPanelName, "TryItButton"); }, 5));
    game.test.step(OnboardingGame::kFramesPerSecond);
    game.screenshot("03_aim");
    // The button is on screen but not yet pressed, so aiming must still be closed.
    EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput());
    ASSERT_TRUE(ScreenTaps::tap(OnboardingV3Panel::kPanelName, "TryItButton"));
    ASSERT_TRUE(game.throwUntilALessonShows(6)) << "the first shot never cleared the screen";

    // The second shot at a new block, repeated until the screen is clear.
    shown = game.lesson("tutorialv3_wumble_block", "04_second_shot");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(game.tapToContinue());
    ASSERT_TRUE(game.throwUntilALessonShows(6)) << "the second shot never cleared the screen";

    // The ball counter, lifted above the dim.
    shown = game.lesson("tutorialv3_ball_counter", "05_ball_counter");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mode(), HighlightMode::continueRaise);
    const BallCountDisplay* counter = findObjectOfType<BallCountDisplay>();
    ASSERT_NE(counter, nullptr);
    // The pointers are compared, so the lesson must lift the display's own element and not a
    // lookalike.
    EXPECT_EQ(shown->liftedElement(), counter->gameObject()->getComponent<RectTransform>());
    ASSERT_TRUE(game.tapToContinue());
    EXPECT_NE(counter->transform()->parent()->gameObject()->name(), "CopyParent") << "the counter goes back to its bar";

    // Free play: where the first ball came down, the character walks and the catch lesson stops play.
    ASSERT_TRUE(game.throwAtTheLowestBlock());
    shown = game.lesson("tutorialv3_catch", "06_catch");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(director->IsGameplayPaused());
    ASSERT_TRUE(game.tapToContinue());
    // Play must resume before the next throws, which wait for aiming to open.
    ASSERT_TRUE(game.stepSeconds([director] { return !director->IsGameplayPaused(); }, 5));

    // More free play until one row is left to come: the rows lesson frames the top row's block.
    ASSERT_TRUE(game.throwUntilALessonShows(12)) << "the rows lesson never came";
    shown = game.lesson("tutorialv3_advance", "07_advance");
    ASSERT_NE(shown, nullptr);
    // The lesson may come with one row left or with none.
    EXPECT_LE(director->levelBuilder()->rowsToCome(), 1);
    EXPECT_FALSE(director->isTutorialLevel()) << "the rows lesson hands the level back";
    const PooledBlock* framed = director->levelBuilder()->blockAtPositionUsingStoredValues(1, 1);
    ASSERT_NE(framed, nullptr) << "level 1 has a block for the rows lesson";
    EXPECT_TRUE(contains(shown->frameRect(), interfacePointOf(framed->worldPosition())));
    ASSERT_TRUE(game.tapToContinue());

    // One more throw, then the objective.
    ASSERT_TRUE(game.throwAtTheLowestBlock());
    shown = game.lesson("tutorialv3_objective", "08_objective");
    ASSERT_NE(shown, nullptr);
    const ObjectiveDisplay* objective = findObjectOfType<ObjectiveDisplay>();
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(shown->liftedElement(), objective->gameObject()->getComponent<RectTransform>());
    ASSERT_TRUE(game.tapToContinue());
    ASSERT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(OnboardingV3Panel::kPanelName); }, 5));
    // Read once the onboarding panel has closed, so the list must already run through to step 15.
    expectStepsInOrder(sentSteps());

    // Level 1 plays on as a normal level to a win, which closes the onboarding for good.
    for (int i = 0; i < 40 && !MenuController::panelIsShowing(GameSuccessPanel::kPanelName); ++i) {
      // The result of a throw is not used here; the success panel ends the loop, and the assertion
      // after it fails if forty throws do not win the level.
      game.throwAtTheLowestBlock();
      game.stepSeconds(
          [] {
            return DragInput::isActiveAndWaitingForDragInput() ||
                   MenuController::panelIsShowing(GameSuccessPanel::kPanelName);
          },
          60);
    }
    ASSERT_TRUE(MenuController::panelIsShowing(GameSuccessPanel::kPanelName)) << "level 1 was not won";
    EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete));
    game.test.step(OnboardingGame::kFramesPerSecond * 6);
    // The writer is drained before the copy, since saves still queued could otherwise be absent
    // from the restarted game's folder.
    FileWriter::shared().drain();
    // The target already exists as an empty folder, so the contents of the data folder are copied
    // straight into it.
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }

  OnboardingGame again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  ASSERT_TRUE(again.stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10))
      << "a returning player starts on the map";
  // Two more seconds give a late onboarding or lesson the chance to appear before its absence is
  // checked.
  again.test.step(OnboardingGame::kFramesPerSecond * 2);
  EXPECT_FALSE(MenuController::panelIsShowing(OnboardingV3Panel::kPanelName));
  EXPECT_FALSE(PlayfieldHighlightPanel::isCurrentlyActive());
  std::vector<int> steps = sentSteps();
  // The first run's events came along with the copied data, so the single step 3 is the one from
  // that run; a second onboarding would make it two.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), 1) << "the onboarding did not start again";
}

TEST(OnboardingPlayTest, APausedGameHoldsTheNextLessonUntilPlayResumes) {
  OnboardingGame game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_NE(game.lesson("tutorialv3_intro_wumble", "pause_01_character"), nullptr);
  // The pause button is pressed on the frame the character lesson is tapped away.
  ASSERT_TRUE(ScreenTaps::tap(PlayfieldHighlightPanel::kPanelName, "AnywhereButton"));
  ASSERT_TRUE(game.stepSeconds([] { return !PlayfieldHighlightPanel::isCurrentlyActive(); }, 5));
  ASSERT_TRUE(ScreenTaps::tap("UI Root", "PauseButton"));
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(PausePanel::kPanelName); }, 5));
  // Three seconds under the pause screen would be time enough for the next lesson to show if
  // pausing did not hold it back.
  game.test.step(OnboardingGame::kFramesPerSecond * 3);
  EXPECT_FALSE(PlayfieldHighlightPanel::isCurrentlyActive()) << "no lesson over the pause screen";
  const std::vector<int> whilePaused = sentSteps();
  // Step 5 belongs to the block lesson. It must be missing while the game is paused and be sent
  // exactly once after resuming, so the held lesson is neither reported early nor reported twice.
  EXPECT_EQ(std::count(whilePaused.begin(), whilePaused.end(), 5), 0);

  ASSERT_TRUE(ScreenTaps::tap(PausePanel::kPanelName, "Resume"));
  ASSERT_NE(game.lesson("tutorialv3_intro_block", "pause_02_block"), nullptr) << "the lesson comes once play resumes";
  const std::vector<int> steps = sentSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 5), 1);
}

}  // namespace
}  // namespace carom
