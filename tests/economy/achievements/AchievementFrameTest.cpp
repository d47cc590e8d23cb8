/*
 * Checks what an achievement row shows for the handler it is given. A row is built from its
 * registered template, receives a handler from a booted controller, and its labels, fill bars,
 * icons and button are read back. Pressing the collect button runs the other way, from the row
 * into the achievement, and may leave the row showing the next level of the chain.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementFrameTemplate.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "tests/economy/achievements/AchievementsFixture.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom::testing {
namespace {

class AchievementFrameTest : public AchievementsTest {
 protected:
  // Registers the template before instantiating it and returns the component of a new object, so
  // each call makes a separate row.
  AchievementFrame& row() {
    AchievementFrameTemplate::registerTemplate();
    GameObject* object = instantiate(AchievementFrameTemplate::kTemplateName);
    return *object->getComponent<AchievementFrame>();
  }
  // Looks only at the object's own active flag, not at its parents; a reference that is not set
  // counts as hidden.
  static bool shows(const Ref<GameObject>& object) { return object.get() != nullptr && object->activeSelf(); }
};

TEST_F(AchievementFrameTest, ARowShowsTheCountOfTheGoalOrTheCollectButtonWithItsFill) {
  struct Case {
    int count;
    const char* countText;
    float fill;
    bool collectable;
  };
  // With a goal of 10, a count of 7 fills 0.7; a count of 12 keeps its full number in the label
  // while the fill stops at 1.0.
  for (const Case c : {Case{7, "7", 0.7f, false}, Case{12, "12", 1.0f, true}, Case{0, "0", 0.0f, false}}) {
    SCOPED_TRACE(c.count);
    boot({line("f1", "CountBlocks", 10, "coins:10")});
    AchievementHandler* handler = this->handler("f1");
    ASSERT_NE(handler, nullptr);
    handler->incrementCounter(c.count);
    AchievementFrame& frame = row();
    frame.setAchievement(handler);
    EXPECT_EQ(frame.gameObject()->name(), "f1");
    EXPECT_EQ(frame.countLabel->text, c.countText);
    EXPECT_EQ(frame.ofTotalLabel->replacement1, "10");
    EXPECT_FLOAT_EQ(frame.fillBar->fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(frame.fillBarChild->fillAmount(), c.fill);
    EXPECT_EQ(shows(frame.collectButtonParent), c.collectable);
    EXPECT_EQ(shows(frame.countParent), !c.collectable);
    EXPECT_EQ(frame.readyAnimation->animationIsPlaying(), c.collectable);
    EXPECT_EQ(frame.isReadyToCollect(), c.collectable);
    // The row was given "f1", so the id is compared without regard to case.
    EXPECT_TRUE(frame.isAchievement("F1"));
    destroyImmediate(frame.gameObject());
    dropController();
    // Without this the next boot would restore the stored count: the second case would start at 7
    // and show 19 instead of 12.
    GameStateController::removePlayerKey("f1");
  }
}

TEST_F(AchievementFrameTest, CollectingTheSecondLevelOfAThreeLevelChainTurnsTheRowIntoTheThird) {
  boot({line("l1", "CountBlocks", 1, "coins:1", "l2", 1), line("l2", "CountBlocks", 2, "coins:2", "l3", 2),
        line("l3", "CountBlocks", 30, "coins:3", "none", 3)});
  post("BlockWasDestroyed");
  // l1 has to be collected before the next posts, since l2 does not count until then; its two
  // posts then meet its goal of 2.
  AchievementController::processCompletedAchievement(handler("l1"));
  post("BlockWasDestroyed");
  post("BlockWasDestroyed");
  AchievementFrame& frame = row();
  frame.setAchievement(handler("l2"));
  ASSERT_TRUE(frame.isReadyToCollect());
  // One press collects l2 and rebinds the same row to l3, which starts at 0 of 30 and so hides the
  // button again.
  frame.collectButtonWasPressed();
  EXPECT_TRUE(frame.isAchievement("l3"));
  EXPECT_EQ(frame.countLabel->text, "0");
  EXPECT_EQ(frame.ofTotalLabel->replacement1, "30");
  EXPECT_FALSE(shows(frame.collectButtonParent));
  EXPECT_EQ(reveal.reveals.back(), "earned: coins:2");
}

TEST_F(AchievementFrameTest, RewardsOfTheKnownKindsShowTheMysteryIconAndOthersLeaveTheIconsAlone) {
  AchievementFrame& frame = row();
  for (const char* reward : {"coins:100", "bomb:2", "freeze:1", "mallet:1", "shuffler:3"}) {
    // Showing the coin icon first gives each reward the same start, so a swap to the mystery icon
    // can be told from no change.
    frame.activateTheOne(frame.coinRewardIcon);
    frame.processAward(reward);
    EXPECT_TRUE(shows(frame.mysteryIcon)) << reward;
    EXPECT_FALSE(shows(frame.coinRewardIcon)) << reward;
  }
  // A piece without an amount, an unknown kind and an empty reward all leave the icon that was
  // showing.
  for (const char* reward : {"coins", "gem:1", ""}) {
    frame.activateTheOne(frame.coinRewardIcon);
    frame.processAward(reward);
    EXPECT_TRUE(shows(frame.coinRewardIcon)) << reward;
    EXPECT_FALSE(shows(frame.mysteryIcon)) << reward;
  }
  EXPECT_FALSE(frame.isReadyToCollect()) << "an empty row";
  EXPECT_FALSE(frame.isAchievement("anything"));
}

}  // namespace
}  // namespace carom::testing
