#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "economy/hearts/LifeController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/render/PixelBuffer.h"
#include "playfield/aim/DragInput.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/pause/PausePanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/dialogs/AreYouSurePopup.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The reference copies are an eighth of the frame each way; a mean channel difference up to this
// allows for text rendering and easing that differ by a pixel.
constexpr int kReferenceShrink = 8;
constexpr double kReferenceTolerance = 6.0;
constexpr int kScreensTurns = 60;

fs::path screenshotFolder() {
  const fs::path folder = CAROM_SCREENSHOT_FOLDER;
  fs::create_directories(folder);
  return folder;
}

PixelBuffer shrunk(const PixelBuffer& frame, int by) {
  PixelBuffer small{.width = frame.width / by, .height = frame.height / by, .rgba = {}};
  small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < by; ++dy)
          for (int dx = 0; dx < by; ++dx)
            sum += frame.rgba[((static_cast<std::size_t>(y) * by + dy) * frame.width + x * by + dx) * 4 + channel];
        small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + channel] =
            static_cast<std::uint8_t>(sum / (by * by));
      }
    }
  }
  return small;
}

PixelBuffer loadPng(const fs::path& path) {
  PixelBuffer image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

double meanDifference(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 255.0;
  double total = 0.0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(int{a.rgba[i]} - int{b.rgba[i]});
  return total / static_cast<double>(a.rgba.size());
}

// One run of the game's executable over a data folder: its boot, the map and a clean stop.
int restartTheExecutable(const fs::path& dataFolder) {
  const std::string command = std::string(CAROM_BINARY) + " --headless --fixed-step 0.05 --frames 200 --data-dir " +
                              dataFolder.string() + " > " + (dataFolder / "restart.txt").string() + " 2>&1";
  return std::system(command.c_str());
}

// The game played by a player through what it draws: taps on the screens' buttons and drags
// over the playfield, all through the platform's input queue.
class FlowSession : public PlayableGame {
 public:
  explicit FlowSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    RenderSystem::current()->resize(kWidth, kHeight);
  }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::declineContinueOffers;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::pressBack;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // Lets the screen settle, keeps the full frame for a person to look through and compares an
  // eighth-size copy with the reference kept with the tests.
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    const PixelBuffer frame = render->capture();
    ASSERT_EQ(frame.width, kWidth) << name;
    EXPECT_TRUE(FrameCapture::savePng(frame, screenshotFolder() / (name + ".png"))) << name;
    const PixelBuffer small = shrunk(frame, kReferenceShrink);
    const fs::path reference = fs::path(CAROM_FIXTURES) / "flow" / (name + ".png");
    if (std::getenv("CAROM_UPDATE_REFERENCES") != nullptr) FrameCapture::savePng(small, reference);
    EXPECT_LE(meanDifference(small, loadPng(reference)), kReferenceTolerance)
        << name << ": the screen no longer looks like " << reference << "; see " << screenshotFolder();
  }

  bool showing(const char* panel) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, 5);
  }
  bool onTheMap() {
    return stepSeconds(
        [] { return MenuController::mainGroup() == MapPanel::kPanelName && MenuController::panelIsShowing(MapPanel::kPanelName); },
        10);
  }
  bool tap(const char* panel, const char* element) {
    // Panels slide in: the tap waits for the element to stand where it will be drawn.
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  bool tapLevelButton(int level) {
    const LevelButton* button = MapController::instance()->buttonForLevel(level);
    return button != nullptr &&
           InputSystem::current()->injectClickOn(*button->theButton->gameObject()->getComponent<RectTransform>());
  }
  bool aiming() {
    return stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30);
  }

  // Opens the level's detail screen from the map and plays it until the first shot can be aimed.
  void startLevel(int level, const char* detailShot) {
    ASSERT_TRUE(tapLevelButton(level)) << level;
    ASSERT_TRUE(showing(LevelDetailPanel::kPanelName)) << level;
    if (detailShot) screenshot(detailShot);
    ASSERT_TRUE(tap(LevelDetailPanel::kPanelName, "Play")) << level;
    ASSERT_TRUE(stepSeconds([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5)) << level;
    EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), level);
    ASSERT_TRUE(aiming()) << level;
  }

  // Bank shots until the level is won or a result screen shows.
  void playToTheEnd() {
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    BallLauncher* launcher = director->characterBallLauncher();
    const auto ended = [] {
      return MenuController::panelIsShowing(GameSuccessPanel::kPanelName) ||
             MenuController::panelIsShowing(ContinuePanel::kPanelName);
    };
    for (int turn = 0; turn < kScreensTurns && !ended(); ++turn) {
      ASSERT_TRUE(stepSeconds([&] { return ended() || DragInput::isActiveAndWaitingForDragInput(); }, 120)) << turn;
      if (ended()) break;
      bankShot(launcher->transform()->position(), turn);
      ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2)) << turn << ": no throw";
      test.step();
    }
    ASSERT_TRUE(stepSeconds(ended, 30)) << "the level never ended";
  }
};

TEST(GameThroughItsScreensTest, APlayerWinsContinuesWithCoinsQuitsLosesWaitsOutAHeartAndFindsItAllAfterARestart) {
  // The first game's data folder, kept for the restarts; the last game removes it.
  std::string pattern = (fs::temp_directory_path() / "carom-flow-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  int coinsAfterContinue = 0, starsAfterWin = 0;
  {
    FlowSession game;
    game.declineContinueOffers = false;
    ASSERT_TRUE(game.bootToTheEnd());
    ASSERT_TRUE(game.onTheMap()) << "the first screen is the map";
    game.screenshot("01_map");

    // Level 1 to a win; its stars and coins are the reward, collected on the way back to the map.
    game.startLevel(1, "02_level_detail");
    game.screenshot("03_level");
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    game.playToTheEnd();
    ASSERT_TRUE(MenuController::panelIsShowing(GameSuccessPanel::kPanelName)) << "level 1 was lost";
    game.screenshot("04_success");
    ASSERT_TRUE(game.tap(GameSuccessPanel::kPanelName, "Continue"));
    ASSERT_TRUE(game.onTheMap());
    starsAfterWin = director->starCount();
    EXPECT_GE(starsAfterWin, 1);
    EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 1);
    EXPECT_EQ(LifeController::instance()->livesLeft(), 5) << "a win gives its heart back";
    game.screenshot("05_map_after_win");

    // Level 2 lost on purpose, with continues offered from level 2 on: the character is run over
    // before a shot is thrown, a continue is bought with coins, and the level is left from the
    // pause screen.
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("2"), "continues available at level");
    // A look at level 2 first, closed again with the back key.
    ASSERT_TRUE(game.tapLevelButton(2));
    ASSERT_TRUE(game.showing(LevelDetailPanel::kPanelName));
    ASSERT_NE(ScreenTaps::element("UI Root", "CloseButton"), nullptr) << "the detail screen shows the close button";
    game.pressBack();
    ASSERT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(LevelDetailPanel::kPanelName); }, 5));
    ASSERT_TRUE(game.onTheMap());
    game.startLevel(2, nullptr);
    PlaytimeOverseer::instance()->wallet().awardCoins(150, false, "test");
    const int coinsBefore = director->coinCount();
    PlaytimeOverseer::instance()->endings().characterDiedEndLevel();
    ASSERT_TRUE(game.showing(ContinuePanel::kPanelName));
    game.screenshot("06_continue");
    ASSERT_TRUE(game.tap(ContinuePanel::kPanelName, "Continue"));
    ASSERT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(ContinuePanel::kPanelName); }, 5));
    EXPECT_FALSE(director->levelIsComplete) << "the level goes on after a continue";
    coinsAfterContinue = director->coinCount();
    EXPECT_EQ(coinsAfterContinue, coinsBefore - 100) << "the first continue costs 100 coins";
    ASSERT_TRUE(game.tap("UI Root", "PauseButton"));
    ASSERT_TRUE(game.showing(PausePanel::kPanelName));
    game.screenshot("07_pause");
    ASSERT_TRUE(game.tap(PausePanel::kPanelName, "Exit"));
    ASSERT_TRUE(game.showing(AreYouSurePopup::kPanelName));
    ASSERT_TRUE(game.tap(AreYouSurePopup::kPanelName, "Yes"));
    ASSERT_TRUE(game.onTheMap());
    EXPECT_EQ(LifeController::instance()->livesLeft(), 4) << "a level left unfinished keeps its heart";

    // Level 2 again, lost with the continue turned down: the failure screen leads to the map.
    game.startLevel(2, nullptr);
    PlaytimeOverseer::instance()->endings().characterDiedEndLevel();
    ASSERT_TRUE(game.showing(ContinuePanel::kPanelName));
    ASSERT_TRUE(game.tap(ContinuePanel::kPanelName, "NoThanks"));
    ASSERT_TRUE(game.showing(GameOverPanel::kPanelName));
    game.screenshot("08_failure");
    ASSERT_TRUE(game.tap(GameOverPanel::kPanelName, "Map"));
    ASSERT_TRUE(game.onTheMap());
    EXPECT_EQ(LifeController::instance()->livesLeft(), 3) << "a lost level keeps its heart";
    EXPECT_EQ(director->coinCount(), coinsAfterContinue);

    // The next heart comes on the game clock.
    const float wait = LifeController::instance()->lifeRegenerationTime();
    ASSERT_TRUE(game.stepSeconds([] { return LifeController::instance()->livesLeft() == 4; },
                                 static_cast<int>(wait) + 5));
    game.test.step(FlowSession::kFramesPerSecond);
    FileWriter::shared().drain();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }

  ASSERT_EQ(restartTheExecutable(kept), 0) << Files::readText(kept / "restart.txt").value_or("");
  const std::string restart = Files::readText(kept / "restart.txt").value_or("");
  EXPECT_NE(restart.find("[Startup] GameFlowControllerDidBoot"), std::string::npos) << restart;

  FlowSession again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  ASSERT_TRUE(again.onTheMap());
  again.screenshot("09_map_after_restart");
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  EXPECT_EQ(director->starCount(), starsAfterWin);
  EXPECT_EQ(director->coinCount(), coinsAfterContinue);
  const RectTransform* coins = ScreenTaps::element("UI Root", "TopNav");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->transform()->find("Count")->gameObject()->getComponent<Text>()->text,
            std::to_string(coinsAfterContinue))
      << "the top bar counts the saved coins";
  EXPECT_EQ(LifeController::instance()->livesLeft(), 4);
  EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 1);
  EXPECT_GE(LevelController::instance()->highestLevelUnlocked("main"), 2);
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete));
}

}  // namespace
}  // namespace carom
