/*
 * Plays the opening of the game once for each window size and language: a win on level 1, a pause
 * and a loss on level 2, then an attempt to play with no hearts left. Navigation goes through
 * injected taps, while the win, the death and the loss of hearts are triggered by direct calls, so
 * no shot has to be aimed. The steps form one chain in which each screen is reached from the one
 * before, so an ASSERT stops the run at the first screen that fails to appear. Pictures and label
 * checks use EXPECT and let the run go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/hearts/LifeController.h"
#include "engine/config/EnvironmentController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "playfield/aim/DragInput.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/pause/PausePanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// One run's window and language. The name serves both as the picture folder and as the test name
// suffix, so it has to be unique and made of letters, digits and underscores only.
struct Visit {
  const char* name;
  int width;
  int height;
  Language language;
};

// A new player's first levels, replayed through the platform's input queue: taps on what the
// screens draw and the back key. Every screen is kept as a picture for a person to look through,
// and every label on it must fit its frame.
// Whether the drawn letters reach more than a pixel past the label's rectangle (lines may be
// taller than a tight frame; ink may not leave it).
bool inkLeavesFrame(Text& label, const RectTransform& frame) {
  const TextLayout& layout = label.layout();
  if (layout.glyphs.empty()) return false;
  // The rectangle is in canvas units and the ink in pixels, so the frame is scaled first. At a
  // scale factor of 0.5 a 200 unit wide frame is 100 pixels, and ink may span -1.5 to 101.5.
  const float scale = frame.canvas()->scaleFactor();
  const float width = frame.rect().width * scale;
  const float height = frame.rect().height * scale;
  const PixelRect& ink = layout.bounds;
  constexpr float kSlack = 1.5f;
  return ink.x < -kSlack || ink.y < -kSlack || ink.x + ink.w > width + kSlack || ink.y + ink.h > height + kSlack;
}

class FirstHourReplay : public PlayableGame {
 public:
  // The base class is constructed first, and the window gets its size before the test calls
  // bootToTheEnd(), so the interface boots at the size under test.
  explicit FirstHourReplay(const Visit& visit) : setup_(visit) {
    RenderSystem::current()->resize(visit.width, visit.height);
  }
  // Test declares TestBody() pure virtual; the empty override lets the test create this class as
  // an ordinary local object and drive it itself.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::declineContinueOffers;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  void speak() {
    // An English run keeps the language the boot came up with.
    if (setup_.language == Language::English) return;
    LocalizationController::instance()->setLanguage(setup_.language, true);
    test.step(kFramesPerSecond);
  }

  // Settles, keeps the frame and lists the labels that do not fit their frames.
  void screenshot(const std::string& name) {
    // Two seconds' worth of frames let panels and easing come to rest, so labels are measured
    // where they finally stand.
    test.step(kFramesPerSecond * 2);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    // A sibling of the configured screenshot folder: /out/shots gives
    // /out/first-hour/small_800x600. A folder for each visit keeps equally named pictures from
    // overwriting one another.
    const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "first-hour" / setup_.name;
    fs::create_directories(folder);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), folder / (name + ".png"))) << name;
    for (Text* label : findObjectsOfType<Text>()) {
      // Labels that draw nothing have no ink to check: empty text, inactive objects and fully
      // transparent colours.
      if (label->text.empty() || !label->isActiveAndEnabled() || label->color.a <= 0.0f) continue;
      const RectTransform* frame = label->gameObject()->getComponent<RectTransform>();
      // inkLeavesFrame() reads the canvas scale without a check of its own, so labels without a
      // canvas have to be dropped here.
      if (frame == nullptr || frame->canvas() == nullptr) continue;
      EXPECT_FALSE(inkLeavesFrame(*label, *frame)) << setup_.name << " " << name << ": \"" << label->text
                                                   << "\" leaves its frame " << label->gameObject()->name();
    }
  }

  bool showing(const char* panel, int seconds = 5) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, seconds);
  }
  bool tap(const char* panel, const char* element) {
    // A panel may still be sliding in; the wait lets the element reach its final place before the
    // tap is aimed at it.
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  // Returns false both when the map has no button for the level and when the click cannot be
  // injected, so the caller's ASSERT covers either case.
  bool tapLevelButton(int level) {
    test.step(kFramesPerSecond);
    const LevelButton* button = MapController::instance()->buttonForLevel(level);
    return button != nullptr &&
           InputSystem::current()->injectClickOn(*button->theButton->gameObject()->getComponent<RectTransform>());
  }
  bool onTheMap() {
    return stepSeconds([] { return MenuController::mainGroup() == MapPanel::kPanelName; }, 10);
  }

 private:
  Visit setup_;
};

// Carries only the parameter. The game itself is a local of the test body, so each visit boots a
// fresh one.
class FirstHourReplayTest : public ::testing::TestWithParam<Visit> {};

TEST_P(FirstHourReplayTest, ANewPlayerWinsLosesRunsOutOfHeartsAndPausesWithEveryScreenFitting) {
  FirstHourReplay game(GetParam());
  // The continue offer has to stay on screen for its picture and for the NoThanks tap further
  // down.
  game.declineContinueOffers = false;
  ASSERT_TRUE(game.bootToTheEnd());
  game.speak();
  ASSERT_TRUE(game.onTheMap());
  game.screenshot("01_map");

  // Level 1, won.
  ASSERT_TRUE(game.tapLevelButton(1));
  ASSERT_TRUE(game.showing(LevelDetailPanel::kPanelName));
  game.screenshot("02_level_detail");
  ASSERT_TRUE(game.tap(LevelDetailPanel::kPanelName, "Play"));
  ASSERT_TRUE(game.stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  game.screenshot("03_level");
  // Declares the win directly, so the outcome does not hang on where the balls go.
  PlaytimeOverseer::instance()->levelCompleted();
  ASSERT_TRUE(game.showing(GameSuccessPanel::kPanelName, 20));
  game.screenshot("04_success");
  ASSERT_TRUE(game.tap(GameSuccessPanel::kPanelName, "Continue"));
  ASSERT_TRUE(game.onTheMap());

  // Level 2, lost: the continue offer, then the failure screen.
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("2"), "continues available at level");
  ASSERT_TRUE(game.tapLevelButton(2));
  ASSERT_TRUE(game.showing(LevelDetailPanel::kPanelName));
  ASSERT_TRUE(game.tap(LevelDetailPanel::kPanelName, "Play"));
  ASSERT_TRUE(game.stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  ASSERT_TRUE(game.tap("UI Root", "PauseButton"));
  ASSERT_TRUE(game.showing(PausePanel::kPanelName));
  game.screenshot("05_pause");
  ASSERT_TRUE(game.tap(PausePanel::kPanelName, "Resume"));
  // Gives the pause screen a second to close and play to resume before the character dies.
  game.test.step(FirstHourReplay::kFramesPerSecond);
  PlaytimeOverseer::instance()->endings().characterDiedEndLevel();
  ASSERT_TRUE(game.showing(ContinuePanel::kPanelName));
  game.screenshot("06_continue");
  ASSERT_TRUE(game.tap(ContinuePanel::kPanelName, "NoThanks"));
  ASSERT_TRUE(game.showing(GameOverPanel::kPanelName));
  game.screenshot("07_failure");
  ASSERT_TRUE(game.tap(GameOverPanel::kPanelName, "Map"));
  ASSERT_TRUE(game.onTheMap());

  // Out of hearts: Play opens the refill offer.
  while (LifeController::hasLivesLeft()) LifeController::removeLife();
  ASSERT_TRUE(game.tapLevelButton(2));
  ASSERT_TRUE(game.showing(LevelDetailPanel::kPanelName));
  ASSERT_TRUE(game.tap(LevelDetailPanel::kPanelName, "Play"));
  ASSERT_TRUE(game.showing("RefillPanel"));
  game.screenshot("08_out_of_hearts");
}

// Three window shapes are tried in English; the other two languages reuse the 1200x2000 portrait
// window, so a label that fails only there points to the text, not the layout size.
INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, FirstHourReplayTest,
                         ::testing::Values(Visit{"portrait_1200x2000", 1200, 2000, Language::English},
                                           Visit{"landscape_1920x1080", 1920, 1080, Language::English},
                                           Visit{"small_800x600", 800, 600, Language::English},
                                           Visit{"arabic_1200x2000", 1200, 2000, Language::Arabic},
                                           Visit{"japanese_1200x2000", 1200, 2000, Language::Japanese}),
                         [](const ::testing::TestParamInfo<Visit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace carom
