#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/ShippedScriptedTests.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/device/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

constexpr int kScriptedRunSeconds = 1500;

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

  ScriptedTrustedNow trustedNow;
  SlotHandle trustedNowSlot = TrustedTimeSource::install(trustedNow);
  AutotestController* bot = nullptr;
  AutotestScriptController* runner = nullptr;
  std::vector<ScriptedTest> ended;
};

TEST(ScriptedRunnerPlayTest, OnePassOfTheCatalogueOnTheRealScreensPassesEveryTest) {
  ScriptedRun run({}, false);
  ASSERT_TRUE(run.runOnePass()) << "the run never ended";
  ASSERT_FALSE(run.ended.empty());
  // A device where tests ran before starts with the return to the map.
  EXPECT_EQ(run.ended[0].testID, "get_to_map");
  std::set<std::string> drawn;
  for (const ScriptedTest& test : run.ended) {
    EXPECT_TRUE(test.passed()) << test.testID << ": " << test.error;
    drawn.insert(test.testID);
  }
  for (const char* id : {"nav_buttons", "options_panel", "free_gift", "star_chest", "bomb_intro", "achievement_blocks",
                         "map_eventModes_callouts"})
    EXPECT_TRUE(drawn.contains(id)) << id;
  EXPECT_EQ(AutotestScriptController::currentPanelName(), "MapPanel");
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

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptedRunnerBrokenStepTest,
    ::testing::Values(ScriptedBrokenStep{"optionsMenu", "[musikButton]",
                                         "Could not find action: >[musikButton]< on panel: OptionsMenu"},
                      ScriptedBrokenStep{"mapPanel", "[musicButton]",
                                         "Expected to be on panel: mapPanel instead on panel: OptionsMenu"}));

}  // namespace
}  // namespace carom
