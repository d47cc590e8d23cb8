/*
 * Checks how AutotestController reads options, decides when queued actions may run, picks the
 * panel that speaks, finds buttons and names screenshots. The fixture puts one controller under
 * the scene root and gives chosen panels a task that queues an action. When the controller runs
 * that action, the panel's name lands in a shared list, so the list's contents and order show what
 * ran. Time moves only as a test steps the game, so panels must be shown and actions queued before
 * stepping.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestTask.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformRandom.h"
#include "tests/ui/panels/PanelFixture.h"

namespace carom {
namespace {

// Queues one recorded action each time it is asked.
class RecordingTask : public AutotestTask {
 public:
  explicit RecordingTask(std::vector<std::string>& ran) : ran_(ran) {}
  void queueTasks() override {
    // The name is read when the action runs, not when it is queued, and the captured pointer means
    // the task must still exist by then.
    if (AutotestController* bot = controller()) bot->queueTask([this] { ran_.push_back(gameObject()->name()); });
  }

 private:
  // Refers to the fixture's list, so entries from several panels share one sequence in the order
  // they ran.
  std::vector<std::string>& ran_;
};

class AutotestControllerTest : public PanelFixture {
 protected:
  AutotestControllerTest() {
    bot = GameObject::create("AutotestController", root->transform())->addComponent<AutotestController>();
    bot->didBoot = true;
    PlatformRandom::seed(7);
  }
  // Both settings are held outside the fixture, so a value left here would reach later tests in
  // the same process.
  ~AutotestControllerTest() override {
    BuildTimeConfig::setRunTimeArgs(std::nullopt);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "soak");
  }

  PanelMover* panelWithTask(const std::string& name, bool modal = false) {
    PanelMover* panel = addPanel(name, modal);
    panel->gameObject()->addComponent<RecordingTask>(ran);
    return panel;
  }

  AutotestController* bot = nullptr;
  std::vector<std::string> ran;
};

TEST_F(AutotestControllerTest, AnOptionComesFromTheCommandLineThenTheConfigurationThenTheDefault) {
  struct Case {
    const char* name;
    std::vector<std::string> line;
    std::optional<std::string> configured;
    std::string expected;
  };
  const Case cases[] = {
      {"the line wins", {"-soak", "YES"}, "NO", "YES"},
      {"a flag without a value", {"-soak"}, "NO", "NO"},
      {"configuration only", {}, "yes", "yes"},
      {"neither", {}, std::nullopt, "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildTimeConfig::setRunTimeArgs(c.line);
    // Passed on even when empty: the last row must not see the "yes" that the row before it
    // configured, or it would never reach the fallback.
    EnvironmentController::instance().addEnvironmentValueForKey(c.configured, "soak");
    EXPECT_EQ(AutotestController::findCommandArg("soak", "fallback"), c.expected);
  }
}

TEST_F(AutotestControllerTest, TheLoopRunsActionsOnlyInAutoplayAndOnlyOnceTheScreenHasSettled) {
  panelWithTask("First");
  panelWithTask("Second");
  menu->bootstrap();
  menu->showPanel("First");
  bot->changeMode(AutotestMode::scripted);
  bot->queueTask([this] { ran.push_back("queued"); });
  // Thirty steps exceed the 7 + 20 that autoplay gets below for its first action, so an empty list
  // here is down to the mode, not to too little time.
  game.step(30);
  EXPECT_TRUE(ran.empty()) << "scripted mode leaves the queue to the runner";
  EXPECT_EQ(bot->workQueue.size(), 1u);

  bot->changeMode(AutotestMode::autoplay);
  menu->showPanel("Second");
  bot->queueTask([this] { ran.push_back("queued"); });
  // The panel stack changed just now: nothing runs for 0.75 s.
  game.step(7);
  EXPECT_TRUE(ran.empty());
  ASSERT_TRUE(game.stepUntil([this] { return !ran.empty(); }, 20));
  EXPECT_EQ(ran.front(), "queued");
  // Once the queue is empty the top panel's task fills it.
  ASSERT_TRUE(game.stepUntil([this] { return ran.size() >= 3; }, 40));
  // "queued" was added twice, once in each mode, so index 2 is the first entry that cannot be
  // either of them.
  EXPECT_EQ(ran[2], "Second");
}

TEST_F(AutotestControllerTest, TheSaveChoiceSpeaksBeforeTheStackAndTheStackFromTheTopDown) {
  panelWithTask("Base");
  panelWithTask("Popup", true);
  panelWithTask("SaveGamePanel", true);
  menu->bootstrap();
  menu->showPanel("Base");
  menu->showPanel("Popup");
  game.step(2);
  EXPECT_EQ(bot->currentPanelName(), "Popup");

  menu->showPanel("SaveGamePanel");
  // Popup is requested last, so the order of requests alone would favour it over SaveGamePanel.
  menu->showPanel("Popup");
  game.step(2);
  EXPECT_EQ(bot->currentPanelName(), "SaveGamePanel");
}

TEST_F(AutotestControllerTest, AButtonIsFoundByNameInAnyCaseAndOfTwoOneIsPickedAtRandom) {
  Button* lower = GameObject::create("playbutton", root->transform())->addComponent<Button>();
  Button* upper = GameObject::create("PlayButton", root->transform())->addComponent<Button>();
  KuldraRandom::seedUnseeded(3);
  std::set<Button*> found;
  // The set drops repeats, and a null from any draw would add a third element and fail the
  // comparison. With an even pick, 40 draws would miss one button with a chance of only 2 in 2^40.
  for (int draw = 0; draw < 40; ++draw) found.insert(bot->getButton("PLAYBUTTON", false));
  EXPECT_EQ(found, (std::set<Button*>{lower, upper}));

  EXPECT_EQ(bot->getButton("nothing", true), nullptr);
  EXPECT_TRUE(game.log().contains("[AUTOTEST] CANNOT FIND BUTTON: nothing"));
  EXPECT_FALSE(bot->buttonIsShowing("nothing", false));
}

TEST_F(AutotestControllerTest, AScreenshotNameHasNoBlanksAndNoCallbackTakesNone) {
  panelWithTask("Level Detail");
  menu->bootstrap();
  menu->showPanel("Level Detail");
  game.step(2);
  // Must come before the callback is assigned: the single name counted below then also shows that
  // this request was not kept and delivered later.
  bot->screenCapture("after the press");

  std::vector<std::string> names;
  bot->screenCaptureAction = [&names](const std::string& name) { names.push_back(name); };
  bot->screenCapture("after the press");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].find(' '), std::string::npos);
  // Only the ending is compared, since a prefix comes before the panel name; the search for a
  // blank above covers that prefix too.
  EXPECT_TRUE(names[0].ends_with("_Level_Detail_after_the_press")) << names[0];
}

}  // namespace
}  // namespace carom
