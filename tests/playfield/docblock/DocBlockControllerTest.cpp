/*
 * Drives the doc's controller by hand, checking when a visit is announced, started and finished.
 * Each test passes a settings line through prepare and then calls tryVisit: a call returns false
 * while it uses up a turn of the countdown, and the one that returns true starts the visit. The
 * visit then needs the game stepped until its completion action runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/docblock/DocBlockController.h"
#include "playfield/docblock/DocBlockWarning.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// A doc without a board: the countdown, the warning and the start of a visit.
class DocBlockControllerTest : public ::testing::Test {
 protected:
  DocBlockControllerTest() {
    doc = GameObject::create("doc")->addComponent<DocBlockController>();
    GameObject* warningObject = GameObject::create("warning");
    warning = warningObject->addComponent<DocBlockWarning>();
    // The warning shows and hides this child, so countCalls can tell from its active flag whether
    // the warning is up.
    GameObject* peek = GameObject::create("peek", warningObject->transform());
    warning->docParent = Ref<GameObject>(peek);
    doc->visitWarning = Ref<DocBlockWarning>(warning);
    warning->reset();
    game.step();
  }

  void prepare(const std::string& settings) {
    LevelMeta level;
    level.itemID = "9";
    level.docBlockSettings = settings;
    doc->PrepareVisits(&level);
  }

  // Calls tryVisit until the visit starts; the call number of the warning and of the visit.
  std::pair<int, int> countCalls() {
    // A zero in either place means it did not happen within twenty calls. The visit is tested
    // first, so a warning counts only on a call that starts no visit.
    int warnedAt = 0;
    for (int call = 1; call <= 20; ++call) {
      if (doc->tryVisit(true, [] {})) return {warnedAt, call};
      if (warnedAt == 0 && warning->docParent->activeSelf()) warnedAt = call;
    }
    return {warnedAt, 0};
  }

  TestGame game;
  DocBlockController* doc = nullptr;
  DocBlockWarning* warning = nullptr;
};

TEST_F(DocBlockControllerTest, AVersionThreeLevelWarnsAtTheSixthCallAndVisitsAtTheSeventh) {
  // This shape opens with one on flag instead of two turn counts and gives a fixed wait of 6. Six
  // calls take the count from 6 to 0, and the seventh starts the visit.
  prepare("1|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?");
  EXPECT_EQ(doc->turnsLeftUntilVisit, 6);
  EXPECT_EQ(countCalls(), std::make_pair(6, 7));
  EXPECT_TRUE(doc->IsVisitingLevel);
  // A fresh countdown of six follows the visit, and another after a continue.
  EXPECT_EQ(doc->turnsLeftUntilVisit, 6);
  // The game has not been stepped, so the visit is still under way, yet these calls count down
  // from 6 to 4.
  doc->tryVisit(true, [] {});
  doc->tryVisit(true, [] {});
  EXPECT_EQ(doc->turnsLeftUntilVisit, 4);
  NotificationServer::instance().postNotification("LevelDidContinue");
  EXPECT_EQ(doc->turnsLeftUntilVisit, 6);
}

TEST_F(DocBlockControllerTest, ALevelWithoutSettingsNeverVisitsAndAVisitEndsWithItsCompletion) {
  prepare(std::string(LevelMeta::kDefaultDocBlockSettings));
  for (int call = 0; call < 12; ++call) EXPECT_FALSE(doc->tryVisit(true, [] {}));
  EXPECT_FALSE(game.log().contains("[DOC BLOCK META]"));

  // Nothing to heal on an empty board: the doc flies in, shrugs and leaves, and the director goes on.
  prepare("1|1|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|");
  bool completed = false;
  EXPECT_FALSE(doc->tryVisit(false, [&completed] { completed = true; }));
  EXPECT_TRUE(doc->tryVisit(false, [&completed] { completed = true; }));
  EXPECT_TRUE(doc->IsVisitingLevel);
  ASSERT_TRUE(game.stepUntil([&] { return completed; }, 60 * 10));
  EXPECT_FALSE(doc->IsVisitingLevel);
}

TEST_F(DocBlockControllerTest, TheBottomBarsHolderLeavesForAVisitAndComesBackWhenTheDocHasGone) {
  struct HolderSlides : GameScreens {
    void slideBottomBarHolder(bool away) override { slides.push_back(away); }
    std::vector<bool> slides;
  } screens;
  // Declared after the screens it points to, the handle is destroyed before them even when a
  // failed ASSERT leaves the test early.
  SlotHandle screensSlot = GameScreens::install(screens);
  prepare("1|1|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|");
  bool completed = false;
  doc->tryVisit(false, [] {});
  EXPECT_TRUE(screens.slides.empty()) << "a warning leaves the bar alone";
  ASSERT_TRUE(doc->tryVisit(false, [&completed] { completed = true; }));
  EXPECT_EQ(screens.slides, std::vector<bool>{true});
  ASSERT_TRUE(game.stepUntil([&] { return completed; }, 60 * 10));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(screens.slides, (std::vector<bool>{true, false}));
  screensSlot.reset();
}

}  // namespace
}  // namespace carom
