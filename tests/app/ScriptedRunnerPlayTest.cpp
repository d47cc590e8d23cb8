#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/ShippedScriptedTests.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/device/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "tests/app/DeveloperBuildKind.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ConfiguredValues.h"

namespace carom {
namespace {

// Game seconds: one pass of the whole catalogue takes about an hour of play.
constexpr int kScriptedRunSeconds = 5400;

// The game's own trusted time, taken as current although this process reaches no time server: the
// daily gift shows only on a trusted clock.
class ScriptedTrustedNow : public TrustedTimeSource {
 public:
  DateTime UtcTime() override { return fallback().UtcTime(); }
  bool IsReady() override { return true; }
  void ReturnFromBackground() override { fallback().ReturnFromBackground(); }
  HandlerId addManipulatedHandler(std::function<void()> handler) override {
    return fallback().addManipulatedHandler(std::move(handler));
  }
  void removeManipulatedHandler(HandlerId id) override { fallback().removeManipulatedHandler(id); }
};

// The whole game booted headless with the test bot and its scripted runner, started the way the
// command line's --scripted starts them.
class ScriptedRun : public PlayableGame {
 public:
  explicit ScriptedRun(std::vector<std::string> flags, bool firstRunOnDevice) {
    newPlayer = firstRunOnDevice;
    // The game's own screen size, as the command line's run has it.
    RenderSystem::current()->resize(1080, 1920);
    BuildTimeConfig::setRunTimeArgs(std::move(flags));
    PlatformRandom::seed(3);
    KuldraRandom::seedUnseeded(3);
  }
  ~ScriptedRun() override { BuildTimeConfig::setRunTimeArgs(std::nullopt); }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;

  // Boots, lets `adjust` change the runner before its first test, then runs one pass of the bag.
  bool runOnePass(const std::function<void(AutotestScriptController&)>& adjust = {}) {
    if (!bootToTheEnd()) return false;
    bot = findObjectOfType<AutotestController>();
    runner = findObjectOfType<AutotestScriptController>();
    if (bot == nullptr || runner == nullptr) return false;
    if (!newPlayer) Preferences::device().setString(AutotestScriptController::kLastTestPreference, "get_to_map");
    if (adjust) adjust(*runner);
    runner->bootstrap();
    runner->maxTestCount = static_cast<std::int32_t>(runner->testBag.Count()) - 1;
    runner->testDidEnd = [this](const ScriptedTest& test) { ended.push_back(test); };
    bot->tryStart();
    const bool done =
        stepSeconds([this] { return !ended.empty() && !runner->isStepping() && bot->mode == AutotestMode::none; },
                    kScriptedRunSeconds);
    for (const ScriptedTest& test : ended) std::fprintf(stderr, "[scripted] %s\n", test.description().c_str());
    if (!done) std::fprintf(stderr, "[scripted] still on %s\n", AutotestScriptController::currentPanelName().c_str());
    return done;
  }

  const std::filesystem::path& dataFolder() const { return test.dataFolder(); }

  ScriptedTrustedNow trustedNow;
  SlotHandle trustedNowSlot = TrustedTimeSource::install(trustedNow);
  AutotestController* bot = nullptr;
  AutotestScriptController* runner = nullptr;
  std::vector<ScriptedTest> ended;
};

// The same in a developer build, where configuration may switch the developer aids on.
class DeveloperScriptedRun : private BuildKind, public ScriptedRun {
 public:
  explicit DeveloperScriptedRun(std::vector<std::string> flags)
      : BuildKind(true), ScriptedRun(std::move(flags), false) {}
};

TEST(ScriptedRunnerPlayTest, OnePassOfTheCatalogueOnTheRealScreensPassesEveryTest) {
  ScriptedRun run({}, false);
  // The tests that read the screen need the network time and a fixed date: ScreenReadingTestsPlayTest
  // runs each of them.
  ASSERT_TRUE(run.runOnePass([](AutotestScriptController& runner) {
    runner.catalogueBuilder = addShippedScriptedTests;
  })) << "the run never ended";
  ASSERT_FALSE(run.ended.empty());
  // A device where tests ran before starts with the return to the map.
  EXPECT_EQ(run.ended[0].testID, "get_to_map");
  std::set<std::string> drawn;
  for (const ScriptedTest& test : run.ended) {
    EXPECT_TRUE(test.passed()) << test.testID << ": " << test.error;
    drawn.insert(test.testID);
  }
  for (const char* id : {"nav_buttons", "options_panel", "free_gift", "star_chest", "map_crafting",
                         "map_eventModes_callouts", "boost_intro", "bomb_intro", "superwumble_intro", "freeze_intro",
                         "canofwumbles_intro", "shuffler_intro", "mallet_intro", "achievement_blocks",
                         "achievement_stars", "achievement_stickers", "achievement_pineapples", "achievement_bombcrates",
                         "achievement_danceoffs"})
    EXPECT_TRUE(drawn.contains(id)) << id;
  EXPECT_EQ(AutotestScriptController::currentPanelName(), "MapPanel");
}

TEST(ScriptedRunnerPlayTest, LevelShortcutsCompleteTheHighestUnlockedLevelAndStopAtTheCataloguesEnd) {
  ScriptedRun run({}, false);
  ASSERT_TRUE(run.bootToTheEnd());
  LevelController* levels = LevelController::instance();
  ASSERT_NE(levels, nullptr);
  const int last = levels->highestAvailableLevel("main");
  ASSERT_GT(last, 6);

  AutotestScriptController::setTheStateToLevel(5, 0);
  AutotestScriptController::threeStarNextLevel();
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(5, "main"), 3);
  EXPECT_EQ(levels->highestLevelUnlocked("main"), 6);

  AutotestScriptController::oneStarToLevel(last - 2);
  EXPECT_EQ(levels->highestLevelUnlocked("main"), last - 2);
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(last - 3, "main"), 1);
  // Past the last level nothing more unlocks: the walk ends there.
  AutotestScriptController::oneStarToLevel(last + 10);
  EXPECT_EQ(levels->highestLevelUnlocked("main"), last);
  EXPECT_EQ(levels->highestLevelCompleted("main"), last);
}

struct ScriptedBrokenStep {
  const char* panel;
  const char* action;
  const char* failure;
};

class ScriptedRunnerBrokenStepTest : public ::testing::TestWithParam<ScriptedBrokenStep> {};

TEST_P(ScriptedRunnerBrokenStepTest, FailsTheTestHardWithItsTextAndStopsTheBot) {
  const ScriptedBrokenStep broken = GetParam();
  ScriptedRun run({"-test", "broken_fixture"}, false);
  ASSERT_TRUE(run.runOnePass([&broken](AutotestScriptController& runner) {
    runner.catalogueBuilder = [broken](AutotestScriptController& into) {
      addShippedScriptedTests(into);
      auto list = std::make_shared<AutotestActionList>();
      list->addAction("mapPanel", "[Options]", 1.5f);
      list->addAction(broken.panel, broken.action, 1.5f);
      list->addAction("optionsMenu", "[CloseButton]", 1.5f);
      into.addTest("broken_fixture", list, ScriptedTestCategory::ui);
    };
  }));
  ASSERT_EQ(run.ended.size(), 2u) << "the return to the map, then the named test, then nothing";
  const ScriptedTest& failed = run.ended[1];
  EXPECT_EQ(failed.testID, "broken_fixture");
  EXPECT_TRUE(failed.failed());
  EXPECT_EQ(failed.error, broken.failure);
  EXPECT_EQ(run.bot->mode, AutotestMode::none);
  // The step after the broken one never ran: the options screen is still open.
  EXPECT_EQ(AutotestScriptController::currentPanelName(), "OptionsMenu");
}

// A square in the screen's top-left corner whose colour counts the frames (high byte red, low byte
// green), so that every captured frame tells when it was drawn.
class FrameStamp : public Component {
 public:
  static constexpr float kSize = 96.0f;
  Image* square = nullptr;

 protected:
  void update() override {
    // Over whatever screen opened last.
    transform()->setAsLastSibling();
    const long frame = Time::frameCount();
    square->color = Rgba{static_cast<float>((frame >> 8) & 0xFF) / 255.0f, static_cast<float>(frame & 0xFF) / 255.0f, 0.0f, 1.0f};
  }
};

// The stamp of a captured frame (read at the square's centre in a frame of half the screen's
// size); nothing when the file is no PNG.
std::optional<long> stampOf(const std::filesystem::path& png) {
  SDL_Surface* image = IMG_Load(png.c_str());
  if (image == nullptr) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  const int at = static_cast<int>(FrameStamp::kSize / 4.0f);
  const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + at * rgba->pitch + at * 4;
  const long stamp = (long{pixel[0]} << 8) | pixel[1];
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
  return stamp;
}

std::string textOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScriptedRunnerPlayTest, AHardFailureLeavesTheLastSecondsOfTheScreenInOrderWithTheFailure) {
  const ConfiguredValues capture{{"autoTestingGifEnabled", "yes"},
                                  {"autoTestingGifFps", "5"},
                                  {"autoTestingGifSeconds", "2"},
                                  {"autoTestingGifResPercent", "0.5"}};
  DeveloperScriptedRun run({"-test", "broken_fixture"});
  long stampsFrom = 0;
  ASSERT_TRUE(run.runOnePass([&stampsFrom](AutotestScriptController& runner) {
    RectTransform* corner = RectTransform::create("FrameStamp", runner.transform()->parent());
    corner->anchorMin = corner->anchorMax = corner->pivot = {0.0f, 1.0f};
    corner->sizeDelta = {FrameStamp::kSize, FrameStamp::kSize};
    auto* stamp = corner->gameObject()->addComponent<FrameStamp>();
    stamp->square = corner->gameObject()->addComponent<Image>();
    stamp->square->raycastTarget = false;
    stampsFrom = Time::frameCount();
    runner.catalogueBuilder = [](AutotestScriptController& into) {
      addShippedScriptedTests(into);
      auto list = std::make_shared<AutotestActionList>();
      list->addAction("mapPanel", "[Options]", 1.5f);
      list->addAction("mapPanel", "[musicButton]", 1.5f);
      into.addTest("broken_fixture", list, ScriptedTestCategory::ui);
    };
  }));
  ASSERT_EQ(run.ended.size(), 2u);
  ASSERT_TRUE(run.ended[1].failed());

  // The folder of the hard failure: the runner's text, then the forced write's mark.
  namespace fs = std::filesystem;
  const fs::path root = run.dataFolder() / "GifCapture";
  std::optional<fs::path> failure;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory() && textOf(entry.path() / "error.txt").starts_with("TEST FAILED: broken_fixture")) {
      failure = entry.path();
    }
  }
  ASSERT_TRUE(failure) << "no capture folder holds the failure";
  EXPECT_TRUE(textOf(*failure / "error.txt").ends_with("\nscripted tester"));
  EXPECT_EQ(textOf(root / "fps.txt"), "5");

  std::vector<long> stamps;
  while (const std::optional<long> stamp = stampOf(*failure / fmt::format("{:03d}.png", stamps.size()))) {
    stamps.push_back(*stamp);
  }
  ASSERT_EQ(stamps.size(), 10u) << "two seconds at five frames a second";
  EXPECT_GT(stamps.front(), stampsFrom);
  for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_GT(stamps[i], stamps[i - 1]) << "frame " << i;
  // Two seconds and a little more of 20-frame seconds, ending at the failure.
  EXPECT_GE(stamps.back() - stamps.front(), 36);
  EXPECT_LE(stamps.back() - stamps.front(), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptedRunnerBrokenStepTest,
    ::testing::Values(ScriptedBrokenStep{"optionsMenu", "[musikButton]",
                                         "Could not find action: >[musikButton]< on panel: OptionsMenu"},
                      ScriptedBrokenStep{"mapPanel", "[musicButton]",
                                         "Expected to be on panel: mapPanel instead on panel: OptionsMenu"}));

}  // namespace
}  // namespace carom
