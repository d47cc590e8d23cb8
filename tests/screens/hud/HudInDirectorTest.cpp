/*
 * Runs the heads-up display on top of a level that is really being played, so that labels, slides
 * and buttons react to the overseer, to posted notifications and to the powerup controller. The
 * first fixture builds and installs the display and keeps pointers to its objective and bottom
 * bar. The second adds unlocked levels and a powerup controller that each test boots itself, which
 * lets a test look at the bar before any powerup is defined. Slides and fills take time, so tests
 * call settle before reading where they ended.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Rect.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "playfield/powerups/PlayerPowerupButton.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/HudScreens.h"
#include "screens/hud/HudTemplate.h"
#include "screens/hud/LootNote.h"
#include "screens/hud/LootPickupNotes.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/TopBar.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// The heads-up display over the director's three-row level.
class HudInDirectorTest : public ScreensTest {
 protected:
  // The order matters: the template has to be built and one frame stepped before TopBar::bar() and
  // BottomBar::bar() are read for the pointers the tests use.
  void SetUp() override {
    ScreensTest::SetUp();
    HudTemplate::build(root->transform());
    hudSlot = GameScreens::install(hud);
    game.step();
    objective = TopBar::bar()->objectiveDisplay.get();
    // The level started before the display was built.
    objective->updateDisplay();
    bottom = BottomBar::bar();
  }

  // Brings the objective to an absolute count, not by an amount: it reads the number before the
  // slash in the label and adds the difference. With the label at "2/9", collect(8) adds 6. It
  // therefore relies on the label being up to date and in the "current/total" form.
  void collect(int count) {
    const int shown = std::stoi(objective->label->text.substr(0, objective->label->text.find('/')));
    overseer->objectives().increaseObjectiveCurrentCount(LevelObjectiveMode::clearAll, count - shown);
  }
  static void lowBlocks(bool low) { NotificationServer::instance().postNotification("LowBlocksStateUpdated", low); }

  HudScreens hud;
  SlotHandle hudSlot;
  ObjectiveDisplay* objective = nullptr;
  BottomBar* bottom = nullptr;
};

TEST_F(HudInDirectorTest, TheObjectiveCountsUpToItsTotalAndFlashesOnlyWhenNearlyMetWithLowBlocks) {
  const int total = overseer->objectiveTotalCount();
  // With a total of at least 2, total - 1 is neither empty nor full, so the partial fill below
  // means something.
  ASSERT_GE(total, 2);
  // Kept from before any flash, since the end of the warning must restore this very colour.
  const Rgba base = objective->fillBar->color;
  collect(total - 1);
  EXPECT_EQ(objective->label->text, std::to_string(total - 1) + "/" + std::to_string(total));
  EXPECT_FLOAT_EQ(objective->targetFill, static_cast<float>(total - 1) / static_cast<float>(total));
  settle(2.0);
  EXPECT_FLOAT_EQ(objective->fillBar->fillAmount(), objective->targetFill);
  EXPECT_FLOAT_EQ(objective->fillBarChild->fillAmount(), objective->targetFill);

  // The warning starts at a fill equal to the threshold but not below it. The threshold is moved
  // around the current fill, so the test works for whatever total the level has, and the
  // notification is posted again after each move.
  objective->warningThreshold = objective->targetFill + 0.01f;
  lowBlocks(true);
  EXPECT_FALSE(objective->warningIsRunning()) << "just under the threshold";
  objective->warningThreshold = objective->targetFill;
  lowBlocks(true);
  EXPECT_TRUE(objective->warningIsRunning());
  settle(0.5);
  EXPECT_NE(objective->fillBar->color, base);
  lowBlocks(false);
  EXPECT_FALSE(objective->warningIsRunning());
  EXPECT_EQ(objective->fillBar->color, base);

  // The label still reads total - 1, so this adds 3 and overshoots the total by 2. Label and fill
  // must both stop at the total.
  collect(total + 2);
  EXPECT_EQ(objective->label->text, std::to_string(total) + "/" + std::to_string(total));
  EXPECT_FLOAT_EQ(objective->targetFill, 1.0f);
}

TEST_F(HudInDirectorTest, EachSlideCancelsWhatTheOthersLeftPendingAndTheMagnetWaitsForAVolley) {
  // The magnet comes in only while balls are in flight, so a volley has to be running before the
  // slides are tried.
  overseer->turnDidBegin(3);
  ASSERT_TRUE(overseer->isWaitingOnBalls());
  // The magnet is asked for with a delay of one second and the slide out follows at once. Settling
  // for two seconds passes the moment at which the magnet would have come in.
  bottom->moveMagnetIn(1.0f);
  bottom->moveGameButtonsOut(0.0f);
  settle(2.0);
  EXPECT_FALSE(bottom->magnetButtonIsIn) << "the slide out cancelled the pending magnet";

  bottom->moveMagnetIn(0.0f);
  game.step();
  EXPECT_TRUE(bottom->magnetButtonIsIn);
  bottom->moveMagnetOut(0.0f);
  EXPECT_FALSE(bottom->magnetButtonIsIn);

  bottom->moveMagnetIn(1.0f);
  // Ending the turn while the magnet is still delayed shows that the wait for a volley is checked
  // when the delay runs out, not only when the move is requested.
  overseer->turnDidComplete(0, false);
  settle(2.0);
  EXPECT_FALSE(bottom->magnetButtonIsIn) << "the volley ended before the delay ran out";

  bottom->moveGameButtonsIn(1.0f);
  // The magnet's own delay of 5 seconds is longer than the 2 seconds settled, so only its
  // cancelling of the pending slide is seen here.
  bottom->moveMagnetIn(5.0f);
  settle(2.0);
  EXPECT_FALSE(bottom->gameButtonsAreIn) << "the magnet cancelled the pending slide in";
  bottom->moveGameButtonsIn(0.0f);
  EXPECT_TRUE(bottom->gameButtonsAreIn);
}

TEST_F(HudInDirectorTest, APickupNoteFromTheSideOfTheScreenKeepsItsWholeTextOnIt) {
  // The outer two positions lie far off to either side, the middle one is a control that needs no
  // shift.
  for (const float x : {-1000.0f, 0.0f, 1000.0f}) LootPickupNotes::showNote("+Mega Scope", {x, 0.0f, 0.0f});
  const std::vector<LootNote*> notes = findObjectsOfType<LootNote>();
  ASSERT_EQ(notes.size(), 3u);
  for (const LootNote* note : notes) {
    const Rect screen = note->transform()->parent()->gameObject()->getComponent<RectTransform>()->rect();
    // The note's position is taken as the middle of its text, so half the preferred width must fit
    // on each side. The half unit of slack below absorbs rounding.
    const float half = note->theLabel->preferredWidth() * 0.5f;
    const float x = note->transform()->localPosition().x;
    EXPECT_GE(x - half, screen.xMin() - 0.5f);
    EXPECT_LE(x + half, screen.xMax() + 0.5f);
  }
}

TEST_F(HudInDirectorTest, NavigationButtonsSortBySiblingPlaceAndHighlightOnlyWhenNotCurrent) {
  BottomBar::showNavButtons(true);
  ASSERT_EQ(bottom->navButtons().size(), 5u);
  EXPECT_EQ(bottom->navButtons().front()->gameObject()->name(), "Shop");
  EXPECT_EQ(bottom->navButtons().back()->gameObject()->name(), "Crafting");
  EXPECT_EQ(bottom->currentNavButtonIndex, 0);
  // Index 0 is already current, so animating the shop does nothing and no button is recorded as
  // pressed. The map at index 1 differs, so it is recorded and becomes current, which in turn lets
  // the shop press below count.
  bottom->animateShopButton();
  EXPECT_EQ(bottom->lastButtonPressed(), nullptr) << "the first place counts as current";
  bottom->animateMapButton();
  EXPECT_EQ(bottom->lastButtonPressed(), bottom->mapButtonAnimator.get());
  EXPECT_EQ(bottom->currentNavButtonIndex, 1);
  bottom->shopButtonWasPressed();
  EXPECT_EQ(bottom->lastButtonPressed(), bottom->shopButtonAnimator.get());
  EXPECT_EQ(bottom->currentNavButtonIndex, 0);
}

// The bar's powerup buttons over a powerup controller booted when the test asks.
class HudPowerupButtonsTest : public HudInDirectorTest {
 protected:
  void SetUp() override {
    HudInDirectorTest::SetUp();
    levelsSlot = HighestLevels::install(levels);
  }

  void TearDown() override {
    // The levels are uninstalled before the base fixture tears down, the reverse of the order in
    // SetUp.
    levelsSlot.reset();
    HudInDirectorTest::TearDown();
  }

  // The powerup lines have to run between the two bootstrap calls: the first prepares the
  // controller to receive them, and the completion call comes once they are all in.
  void bootPowerups() {
    powerups = GameObject::create("PowerupController")->addComponent<PowerupController>();
    powerups->bootstrap();
    run(std::string(kPowerupLines));
    powerups->bootstrapDidComplete();
  }

  // Names the children in sibling order, which is the order the bar sorts. The Tray is a child of
  // the same row, so it appears in the result and is expected to stay first.
  std::vector<std::string> rowOrder() const {
    std::vector<std::string> names;
    const Transform* row = element("BottomBar/Holder/GameButtons/Powerups")->transform();
    for (std::size_t i = 0; i < row->childCount(); ++i) names.push_back(row->child(i)->gameObject()->name());
    return names;
  }
  // The path must name an existing descendant of the root, since the result of find is used
  // straight away.
  GameObject* element(const std::string& path) const { return root->transform()->find(path)->gameObject(); }

  SetHighestLevels levels;
  SlotHandle levelsSlot;
  PowerupController* powerups = nullptr;
};

TEST_F(HudPowerupButtonsTest, ButtonsBootOnceEveryPowerupIsDefinedAndLineUpByUnlockLevel) {
  BottomBar::showGameButtons(true);
  EXPECT_FALSE(bottom->hasBootedGameButtons) << "no powerups defined yet";
  // With nothing defined the row keeps the order of the template, where freeze still comes before
  // mallet.
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"Tray", "bomb", "freeze", "mallet", "shuffler"}));

  // Level 10 lies between the unlock levels: bomb is already open while mallet, which opens at
  // level 12, shows its lock and its level.
  levels.unlocked = 10;
  bootPowerups();
  BottomBar::showGameButtons(true);
  EXPECT_TRUE(bottom->hasBootedGameButtons);
  // Sorting moves only freeze, from before mallet to the end.
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"Tray", "bomb", "mallet", "shuffler", "freeze"}));
  EXPECT_TRUE(element("BottomBar/Holder/GameButtons/Powerups/bomb/Unlocked")->activeInHierarchy());
  EXPECT_TRUE(element("BottomBar/Holder/GameButtons/Powerups/mallet/Locked")->activeInHierarchy());
  EXPECT_EQ(element("BottomBar/Holder/GameButtons/Powerups/mallet/Locked/Level")->getComponent<Text>()->text,
            "Level 12");

  ASSERT_NE(BottomBar::getPowerupButton("mallet"), nullptr);
  EXPECT_EQ(BottomBar::getPowerupButton("mallet")->gameObject()->name(), "mallet");
  EXPECT_EQ(BottomBar::getPowerupButton("Mallet"), nullptr) << "ids match exactly";
  EXPECT_EQ(BottomBar::getPowerupButton("rocket"), nullptr);
  BottomBar::showGameButtons(false);
  EXPECT_FALSE(element("BottomBar/Holder/GameButtons/Powerups/bomb")->activeSelf());
}

TEST_F(HudPowerupButtonsTest, APressOnASlidInButtonUsesItsPowerupAndTheBarKeepsItsEnabledState) {
  // Set before the powerups boot and high enough that freeze is open and can be pressed.
  levels.unlocked = 30;
  bootPowerups();
  powerups->awardPowerup("freeze", 2, "coins", 0);
  BottomBar::showGameButtons(true);
  PlayerPowerupButton* freeze = BottomBar::getPowerupButton("freeze");
  ASSERT_NE(freeze, nullptr);
  EXPECT_EQ(freeze->countLabel->text, "x2");
  // Showing the buttons does not make them pressable; the canvas group blocks input until the
  // slide has finished.
  EXPECT_FALSE(bottom->gameButtonsCanvasGroup->interactable) << "no press until the buttons slide in";

  bottom->moveGameButtonsIn(0.0f);
  settle(1.0);
  ASSERT_TRUE(bottom->gameButtonsAreIn);
  EXPECT_TRUE(bottom->gameButtonsCanvasGroup->interactable);
  EXPECT_TRUE(bottom->areButtonsEnabled) << "the slide's end enables them";
  EXPECT_TRUE(freeze->myButton->interactable);

  // One press spends one of the two freezes, starts the effect and refreshes the label. The bar
  // stays enabled as a whole, yet the freeze button itself turns off, so the two states are
  // checked separately.
  freeze->myButton->onClick().emit();
  EXPECT_EQ(powerups->getPowerup("freeze")->currentCount, 1);
  EXPECT_TRUE(powerups->isFreezePowerupActive());
  EXPECT_EQ(freeze->countLabel->text, "x1");
  EXPECT_TRUE(bottom->areButtonsEnabled) << "the press re-applied the bar's state";
  EXPECT_FALSE(freeze->myButton->interactable) << "a running freeze allows no second";

  bottom->moveGameButtonsOut(0.0f);
  settle(1.0);
  EXPECT_FALSE(bottom->areButtonsEnabled);
  // Bomb was not pressed and has no effect running, so its button can only be off because the bar
  // was disabled.
  EXPECT_FALSE(BottomBar::getPowerupButton("bomb")->myButton->interactable);
}

}  // namespace
}  // namespace carom::testing
