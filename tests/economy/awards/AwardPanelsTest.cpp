/*
 * Opens the generic and loadout award panels in a menu and checks their texts, coin burst, tap
 * handling and completion. The panels are built under the fixture's root, shown by name or through
 * the award call, and given a completion that counts into done. Tests step the game to choose
 * where in the animation a tap lands. They wait for the panel to go and then run more frames
 * before reading done, because the completion comes after the close.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/awards/AwardCoinExplosion.h"
#include "economy/awards/AwardContext.h"
#include "economy/awards/AwardPanelTemplates.h"
#include "economy/awards/GenericAwardPanel.h"
#include "economy/awards/LoadoutAwardPanel.h"
#include "platform/canvas/Text.h"
#include "tests/economy/chestreveal/RevealFixture.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::testing {
namespace {

class AwardPanelsTest : public RevealFixture {
 protected:
  AwardPanelsTest() {
    // Built ahead of menu->bootstrap(), so the menu boots with both panels already under the root.
    AwardPanelTemplates::buildPanels(root->transform());
    menu->bootstrap();
    generic = root->transform()->find(GenericAwardPanel::kPanelName)->gameObject()->getComponent<GenericAwardPanel>();
    loadout = root->transform()->find(LoadoutAwardPanel::kPanelName)->gameObject()->getComponent<LoadoutAwardPanel>();
  }
  void openGeneric(AwardContext context) {
    // Replaces any action the caller put in the context, so done counts this panel's completions.
    context.action = [this] { ++done; };
    MenuController::showUI(GenericAwardPanel::kPanelName, std::move(context));
    game.step(30);  // the card has slid up
  }
  bool genericShowing() const { return MenuController::panelIsShowing(GenericAwardPanel::kPanelName); }
  int coinsOut() const {
    int active = 0;
    for (const Ref<AwardCoin>& coin : generic->coinExploder->coinPool) active += coin->gameObject()->activeSelf();
    return active;
  }
  // Converts at 60 frames a second and drops any fraction: 0.4 gives 24 frames and 1.2 gives 72.
  void seconds(float time) { game.step(static_cast<int>(time * 60.0f)); }

  GenericAwardPanel* generic = nullptr;
  LoadoutAwardPanel* loadout = nullptr;
  int done = 0;
};

TEST_F(AwardPanelsTest, TheCoinsAndTheSoundFollowTheAmount) {
  const AwardCoinExplosion& burst = *generic->coinExploder;
  // The amounts sit on both sides of each step, and the step's own amount gets the larger burst:
  // 49 gives 15 coins, 50 gives 30.
  for (auto [amount, coins] : {std::pair{49, 15}, {50, 30}, {299, 30}, {300, 60}, {499, 60}, {500, 100}})
    EXPECT_EQ(burst.coinCountForAmount(amount), coins) << amount;
  EXPECT_STREQ(AwardPanelBase::appearSound(20), "UI_Award_Panel_Appear_x20");
  EXPECT_STREQ(AwardPanelBase::appearSound(19), "UI_Award_Panel_Appear_x10");
  EXPECT_STREQ(AwardPanelBase::appearSound(9), "UI_Award_Panel_Appear_x1");
}

TEST_F(AwardPanelsTest, TheBannerShowsTheAmountInItsTextOrBare) {
  openGeneric({.amount = 120, .bannerLocKey = "award_coins_banner", .iconName = "Coins"});
  EXPECT_EQ(generic->bannerLabel->text, "+120 coins");
  // Without a banner key the bare number is shown; the new context is applied to the panel while
  // it is open.
  generic->setPanelContext(AwardContext{.amount = 7});
  EXPECT_EQ(generic->bannerLabel->text, "7");
}

// A coin award bursts its coins as the box opens; a tap is refused until the animation has ended,
// then the coins fly and the panel moves out; the completion runs after it has gone.
TEST_F(AwardPanelsTest, ACoinAwardBurstsFliesAndClosesOnATapAfterItsAnimation) {
  openGeneric({.amount = 120, .iconName = "coins", .boxType = BoxType::star});
  EXPECT_TRUE(generic->isAwardingCoins);
  generic->panelDidTap();
  seconds(0.4f);
  EXPECT_TRUE(genericShowing()) << "a tap during the move-in is ignored";
  // An amount of 120 lies between 50 and 299, hence 30 coins.
  EXPECT_EQ(coinsOut(), 30);
  EXPECT_TRUE(soundAsked("UI_Award_Panel_Appear_x20"));
  render.saveCapture(game.dataFolder() / "generic_award_coins.png");
  seconds(0.5f);
  generic->panelDidTap();
  // The second tap lands while the panel is already closing and must not run the completion again.
  generic->panelDidTap();
  ASSERT_TRUE(game.stepUntil([&] { return !genericShowing(); }, 600));
  game.step(40);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(soundAsked("UI_Coin_Move_Finish"));
}

TEST_F(AwardPanelsTest, ATapAfterTheTimeForThePanelClosesItEvenIfItsAnimationNeverEnds) {
  openGeneric({.amount = 1, .iconSvg = PanelStyle::vectorSprite("reward_powerup")});
  EXPECT_FALSE(generic->isAwardingCoins);
  // With the animation stopped, its end cannot unlock the tap, which leaves the elapsed time. The
  // tap about 90 frames after opening is refused, and the one at about 167 frames closes the
  // panel.
  generic->moveInAnimation->stop();
  seconds(1.0f);
  generic->panelDidTap();
  game.step(5);
  EXPECT_TRUE(genericShowing());
  seconds(1.2f);
  generic->panelDidTap();
  ASSERT_TRUE(game.stepUntil([&] { return !genericShowing(); }, 600));
  game.step(40);
  EXPECT_EQ(done, 1);
}

TEST_F(AwardPanelsTest, LoadoutBoxesAreGivenAndOnlyTheFirstTapCloses) {
  const int before = director->wallet().loadoutBoxCount();
  LoadoutAwardPanel::awardLoadoutBox(3, [&] { ++done; });
  game.step(30);
  // Read before any tap: the boxes are granted when the award is made, not when the panel closes.
  EXPECT_EQ(director->wallet().loadoutBoxCount(), before + 3);
  EXPECT_EQ(loadout->coinAmount->text, "3");
  loadout->panelDidTap();
  loadout->panelDidTap();
  ASSERT_TRUE(game.stepUntil([&] { return !MenuController::panelIsShowing(LoadoutAwardPanel::kPanelName); }, 300));
  game.step(60);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(stackNames().empty());
}

}  // namespace
}  // namespace carom::testing
