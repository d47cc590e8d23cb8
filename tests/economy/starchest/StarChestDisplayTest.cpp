/*
 * Runs the star chest gauge against a real wallet and the chest reveal. Stars go into the wallet,
 * the display is refreshed, and pressing collect spends twenty of them, opens a chest and shows
 * what is left. The refusal case changes the wallet behind the display, and the last test covers
 * the completion callback after a level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/starchest/StarChestDisplay.h"
#include "economy/starchest/StarChestTemplate.h"
#include "platform/canvas/Text.h"
#include "tests/economy/chestreveal/RevealFixture.h"

namespace carom::testing {
namespace {

class StarChestDisplayTest : public RevealFixture {
 protected:
  StarChestDisplayTest() {
    chest = StarChestTemplate::build(root->transform());
    chest->panelWillMoveIn();
  }
  // Reading the count also advances the game by 60 steps so the gauge can catch up. The tests call
  // it before full() for that reason.
  std::string shownCount() {
    game.step(60);
    return chest->StarChestText->text;
  }
  bool full() const { return chest->HasEnoughStarsDisplay->activeSelf(); }

  StarChestDisplay* chest = nullptr;
};

TEST_F(StarChestDisplayTest, AFreshPlayerSeesAnEmptyGaugeOfTwenty) {
  EXPECT_EQ(shownCount(), "0/20");
  EXPECT_FALSE(full());
}

TEST_F(StarChestDisplayTest, CollectingSpendsTheRequirementAndOpensAStarChest) {
  // With 25 stars the text stops at 20/20, but the wallet keeps the surplus: collecting takes 20
  // and leaves 5.
  director->wallet().awardStars(25, "test");
  chest->updateDisplayToCurrent();
  EXPECT_EQ(shownCount(), "20/20");
  EXPECT_TRUE(full());
  EXPECT_NEAR(chest->StarChestSlider->fillAmount(), 1.0f, 1e-4);

  chest->CollectButtonWasPressed();
  EXPECT_EQ(director->starCount(), 5);
  EXPECT_EQ(GameStateController::playerIntForKey("scd_scc", 0), 1);
  EXPECT_EQ(shownCount(), "5/20");
  EXPECT_FALSE(full());
  ASSERT_TRUE(showing());
  EXPECT_EQ(shownIds(), (std::vector<std::string>{"coins", "bouncevision", "feather"}));
  EXPECT_EQ(director->coinCount(), 20);
  EXPECT_EQ(owners.grants, (std::vector<std::string>{"bouncevision:1", "feather:1"}));
  render.saveCapture(game.dataFolder() / "star_chest_reveal.png");
}

// The gauge may show stars the wallet no longer holds (after a cloud switch): nothing is paid out.
TEST_F(StarChestDisplayTest, NoChestOpensWhenTheStarsCannotBeSpent) {
  director->wallet().awardStars(20, "test");
  chest->updateDisplayToCurrent();
  ASSERT_EQ(shownCount(), "20/20");
  // Leaves 5 stars without refreshing the display, so the gauge still reads 20/20 when collect is
  // pressed. The refused press must also bring the gauge back to 5/20.
  ASSERT_TRUE(director->wallet().useStars(15));
  chest->CollectButtonWasPressed();
  EXPECT_FALSE(showing());
  EXPECT_EQ(GameStateController::playerIntForKey("scd_scc", 0), 0);
  EXPECT_EQ(director->starCount(), 5);
  EXPECT_EQ(shownCount(), "5/20");
}

TEST_F(StarChestDisplayTest, EveryPathAfterALevelAnswersItsCompletion) {
  std::vector<std::optional<bool>> answers;
  // Collecting the answers in a list would expose a completion that runs twice as well as one that
  // never runs.
  auto record = [&](bool flew) { answers.emplace_back(flew); };
  chest->AwardStarsIfAppropriate(0, record);
  chest->AwardStarsIfAppropriate(4, record);  // no stars earned in it
  game.step(2);
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false, false}));
}

}  // namespace
}  // namespace carom::testing
