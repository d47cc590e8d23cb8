#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestTask.h"
#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/IScriptableAutotest.h"
#include "devtools/script/ScriptedTest.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "tests/ui/panels/PanelFixture.h"

namespace carom {
namespace {

// Offers "[Late]" only from its second look on, and "[Gone]", whose button is never there.
class SecondLookTask : public AutotestTask {
 public:
  void fillActionList() override {
    if (++looks_ > 1) actions.emplace_back("[Late]", [] {});
    actions.emplace_back("[Gone]", [this] { pressButtonWithName("Gone"); });
  }

 private:
  int looks_ = 0;
};

// Ends at its first step: passed, or with a soft failure recorded. Counts its starts.
class OneStepTest : public IScriptableAutotest {
 public:
  explicit OneStepTest(bool softFails) : softFails_(softFails) {}
  void resetTest() override {
    ++starts;
    done_ = false;
  }
  void processNextStep() override {
    if (softFails_) AutotestScriptController::instance()->setTestError("lost");
    done_ = true;
  }
  bool testIsComplete() override { return done_; }
  std::string testStatus() override { return {}; }

  int starts = 0;

 private:
  bool softFails_;
  bool done_ = false;
};

class AutotestScriptControllerTest : public PanelFixture {
 protected:
  AutotestScriptControllerTest() {
    GameObject* layer = GameObject::create("AutotestController", root->transform());
    bot = layer->addComponent<AutotestController>();
    bot->didBoot = true;
    runner = layer->addComponent<AutotestScriptController>();
    runner->catalogueBuilder = [](AutotestScriptController& into) {
      for (const auto& [id, category] : std::vector<std::pair<const char*, ScriptedTestCategory>>{
               {"nav_buttons", ScriptedTestCategory::ui},
               {"map_crafting", ScriptedTestCategory::crafting},
               {"free_gift", ScriptedTestCategory::ui},
               {"three_stage", ScriptedTestCategory::events}}) {
        into.addTest(id, std::make_shared<AutotestActionList>(), category);
      }
    };
    Preferences::device().setString(AutotestScriptController::kLastTestPreference, "get_to_map");
    game.step();
  }
  ~AutotestScriptControllerTest() override { BuildTimeConfig::setRunTimeArgs(std::nullopt); }

  std::vector<std::string> bagItems() const { return {runner->testBag.begin(), runner->testBag.end()}; }

  AutotestController* bot = nullptr;
  AutotestScriptController* runner = nullptr;
};

TEST_F(AutotestScriptControllerTest, TheBagHoldsTheNamedTestsOrTheCategorysTestsWithALimit) {
  struct Case {
    const char* name;
    std::vector<std::string> line;
    std::vector<std::string> bag;
    std::int32_t limit;
  };
  const Case cases[] = {
      // The return to the map and the onboarding come after the bag was filled: never drawn.
      {"any category", {}, {"nav_buttons", "map_crafting", "free_gift", "three_stage"}, INT32_MAX},
      {"a category in any case", {"-testCategory", "UI", "-repeatCount", "3"}, {"nav_buttons", "free_gift"}, 6},
      {"named tests, split at commas", {"-test", "free_gift,star_chest"}, {"free_gift", "star_chest"}, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildTimeConfig::setRunTimeArgs(c.line);
    runner->hasBooted = false;
    runner->maxTestCount = INT32_MAX;
    runner->bootstrap();
    EXPECT_EQ(bagItems(), c.bag);
    EXPECT_EQ(runner->maxTestCount, c.limit);
  }
}

TEST_F(AutotestScriptControllerTest, AnUnknownCategoryStartsNoTest) {
  BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"-testCategory", "nonsense"});
  bot->changeMode(AutotestMode::scripted);
  runner->needsToGetBackToMap = false;
  runner->runNextTest();
  EXPECT_EQ(runner->runningTest, nullptr);
  EXPECT_FALSE(runner->isStepping());
}

// A bag of one test that failed softly: every draw of it is skipped and followed by the return to the
// map, which must not grant the skips back, or the runner would go on for ever.
TEST_F(AutotestScriptControllerTest, ABagOfOneFailedTestRunsOutOfSkipsDespiteTheReturnsToTheMap) {
  auto failing = std::make_shared<OneStepTest>(true);
  auto toMap = std::make_shared<OneStepTest>(false);
  // Found before the runner's own return to the map, which needs the real screens.
  runner->catalogueBuilder = [failing, toMap](AutotestScriptController& into) {
    into.addTest("lost_once", failing, ScriptedTestCategory::ui);
    into.addTest(AutotestScriptController::kGetToMap, toMap, ScriptedTestCategory::ui);
  };
  BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"-test", "lost_once"});
  bot->changeMode(AutotestMode::scripted);
  runner->needsToGetBackToMap = false;
  runner->runNextTest();
  // Each return to the map ends at its first step and then waits two seconds, 20 frames here: the
  // bound leaves room for five times the returns the runner may make.
  for (int frame = 0; frame < 1200 && bot->mode != AutotestMode::none; ++frame) game.step();
  EXPECT_EQ(bot->mode, AutotestMode::none) << "returns to the map: " << toMap->starts;
  EXPECT_EQ(failing->starts, 1) << "a failed test is skipped, not run again";
  EXPECT_EQ(toMap->starts, 11) << "one after the failure, then one after each of the eleven skips but the last";
  EXPECT_TRUE(game.log().contains("[SCRIPTED TESTER] Ran out of tests"));
}

TEST_F(AutotestScriptControllerTest, DescriptionsShowTheStatusAndTheError) {
  ScriptedTest test("free_gift", std::make_shared<AutotestActionList>(), ScriptedTestCategory::ui);
  EXPECT_EQ(test.description(), "free_gift [idle]");
  test.start();
  EXPECT_EQ(test.description(), "free_gift [R] 00:00:00");
  game.step(30);
  test.end(false);
  test.error = "lost";
  EXPECT_EQ(test.description(), "free_gift [F] 00:00:03\nlost");
}

TEST_F(AutotestScriptControllerTest, AButtonStepIsTriedTwiceInTheFrameBeforeItFailsHard) {
  PanelMover* panel = addPanel("OptionsMenu", false);
  panel->gameObject()->addComponent<SecondLookTask>();
  menu->bootstrap();
  menu->showPanel("OptionsMenu");
  game.step(5);
  struct Case {
    const char* action;
    const char* failure;  // empty: the step passes
  };
  const Case cases[] = {
      {"[late]", ""},
      {"[Missing]", "Could not find action: >[Missing]< on panel: OptionsMenu"},
      {"[Gone]", "TRYING ACTION:[Gone] on optionsMenu actually on: OptionsMenu [AUTOTEST] CANNOT FIND BUTTON: Gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ScriptedTest test("steps", std::make_shared<AutotestActionList>(), ScriptedTestCategory::ui);
    test.start();
    runner->runningTest = &test;
    bot->changeMode(AutotestMode::scripted);
    runner->tryAction(PanelTestAction::button("optionsMenu", c.action, 0.5f));
    EXPECT_EQ(test.error, c.failure);
    EXPECT_EQ(test.failed(), *c.failure != '\0');
    EXPECT_EQ(bot->mode, *c.failure != '\0' ? AutotestMode::none : AutotestMode::scripted);
    runner->runningTest = nullptr;
  }
}

}  // namespace
}  // namespace carom
