/*
 * Presses a powerup button and works the buy, claim and instructions panels through the menu's
 * panel stack, with a counting double in place of the bar. Set-up places the panels under one
 * interface root, boots the menu, then the powerups and a level, and adds a freeze button last.
 * With stock, a press uses the powerup; without, it opens the buy panel, which leads to the mini
 * shop when coins are short. Panels take time to move, so the tests settle before they ask which
 * one is on top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/InteractionPanelTemplate.h"
#include "playfield/powerups/PlayerPowerupButton.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom::testing {
namespace {

// Counts the bar's calls that the powerup buttons make.
class CountingBar : public GameScreens {
 public:
  void bottomButtonWasPressed() override { ++presses; }
  // The values are kept in order, so a test can tell a bar that was turned off from one turned off
  // and on again.
  void enableBottomButtons(bool enabled) override { enables.push_back(enabled); }
  int presses = 0;
  std::vector<bool> enables;
};

// A level of scene blocks with the powerup panels, a mini shop stand-in and the shared close
// button under an interface root, and one powerup button in a bar.
class PowerupButtonTest : public PowerupTest {
 protected:
  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  void SetUp() override {
    PowerupTest::SetUp();
    // The handle keeps the bar installed, and resetting it in TearDown takes the bar out again.
    barSlot = GameScreens::install(bar);
    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    close = GameObject::create("CloseButton", root->transform())->addComponent<CloseButton>();
    // With no wait, a test can press close as soon as the panel has settled.
    close->timeToWaitBeforeAllowingCloseButton = 0.0f;
    BuyPowerupPanelTemplate::buildPanels(root->transform());
    InteractionPanelTemplate::buildPanel(root->transform());
    GameObject* shop = GameObject::create("MiniShopPanel", root->transform());
    shop->addComponent<RectTransform>();
    shop->addComponent<PanelMover>()->panelIsModal = true;
    menu->bootstrap();

    playfield->addComponent<PlayfieldBlockWorld>();
    bootPowerups();
    // Progress of 30 unlocks the freeze, and the test of a locked button lowers it to 5.
    levels.unlocked = 30;
    defineLevel(1, 12, 2, 1);
    startLevel(1);
    settle(1.0);

    GameObject* holder = GameObject::create("Freeze", root->transform());
    holder->addComponent<RectTransform>();
    holder->addComponent<Button>();
    // The button is handed no reference to this label. The tests still read the stock through
    // countLabel.
    RectTransform::create("Count", holder->transform())->gameObject()->addComponent<Text>();
    button = holder->addComponent<PlayerPowerupButton>();
    button->powerupId = "freeze";
  }

  void TearDown() override {
    // The bar goes first, so nothing the base fixture tears down can still call it.
    barSlot.reset();
    PowerupTest::TearDown();
  }

  // Spends the whole balance before awarding, so the result is exactly the given number whatever
  // was held before.
  void setCoins(int coins) {
    PlayerWallet& wallet = overseer->wallet();
    wallet.useCoins(wallet.coinCount());
    wallet.awardCoins(coins, false, "test");
  }
  // An empty string stands for no open panel.
  std::string top() const {
    const PanelMover* panel = menu->topPanel();
    return panel ? panel->gameObject()->name() : "";
  }
  // The panel must already stand under the root, because nothing on the way to it is checked.
  BuyPowerupPanel& buyPanel() const {
    return *root->transform()->find(BuyPowerupPanel::kBuyPanelName)->gameObject()->getComponent<BuyPowerupPanel>();
  }
  PowerupMeta& freeze() const { return *powerups->getPowerup("freeze"); }
  PowerupMeta& powerup(const char* id) const { return *powerups->getPowerup(id); }
  std::string countText() const { return button->countLabel->text; }

  CountingBar bar;
  SlotHandle barSlot;
  GameObject* root = nullptr;
  MenuController* menu = nullptr;
  CloseButton* close = nullptr;
  PlayerPowerupButton* button = nullptr;
};

TEST_F(PowerupButtonTest, APressWithStockUsesThePowerupAndTellsTheBar) {
  powerups->awardPowerup("freeze", 2, "coins", 0);
  button->show(true);
  EXPECT_EQ(countText(), "x2");
  // This is a request: the button becomes interactable if its powerup can be used now. The same
  // call is refused below while the freeze runs.
  button->enableButton(true);
  EXPECT_TRUE(button->myButton->interactable);

  button->myButton->onClick().emit();
  EXPECT_EQ(freeze().currentCount, 1);
  EXPECT_TRUE(powerups->isFreezePowerupActive());
  EXPECT_EQ(bar.presses, 1);
  EXPECT_EQ(countText(), "x1") << "the stock change refreshes the label";
  button->enableButton(true);
  EXPECT_FALSE(button->myButton->interactable) << "a running freeze allows no second";
  // A buy panel opened by mistake would need this time to arrive on top.
  settle(1.0);
  EXPECT_EQ(top(), "") << "a held powerup opens no buy panel";
}

TEST_F(PowerupButtonTest, AnEmptyStockBuysThroughTheMiniShopAndUsesThePowerupOnReturn) {
  button->show(true);
  EXPECT_EQ(countText(), "x0");
  // 50 coins fall short of the price of 130 for three.
  setCoins(50);
  button->powerupButtonWasPressed();
  settle(1.0);
  ASSERT_EQ(top(), BuyPowerupPanel::kBuyPanelName);
  EXPECT_EQ(buyPanel().coinCost, 130);
  EXPECT_EQ(buyPanel().count, 3);
  EXPECT_EQ(buyPanel().powerupCostText->text, "130");
  EXPECT_FALSE(buyPanel().actualBuyButton->interactable) << "short of coins without purchases";
  EXPECT_EQ(bar.presses, 0);

  // The press goes past the disabled button straight to its handler. The spend is refused and the
  // mini shop opens over the buy panel.
  buyPanel().buyButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "MiniShopPanel");
  EXPECT_EQ(overseer->coinCount(), 50) << "a refused spend takes nothing";
  EXPECT_EQ(freeze().currentCount, 0);

  setCoins(200);
  // Popping the shop returns to the buy panel, which tries the purchase again: 200 - 130 = 70
  // coins are left and the stock goes from 0 to 3.
  MenuController::popUI();
  settle(1.0);
  EXPECT_EQ(overseer->coinCount(), 70) << "the buy is repeated with the new coins";
  EXPECT_EQ(freeze().currentCount, 3);
  EXPECT_EQ(top(), "") << "the bought panel closes";
  EXPECT_FALSE(powerups->isFreezePowerupActive());

  // Buying does not use the powerup by itself. Hiding and showing the button plays the return to
  // the board, where one is used, 3 - 1 = 2, and the bar is told.
  button->show(false);
  button->show(true);
  EXPECT_TRUE(powerups->isFreezePowerupActive()) << "the bought powerup is used when the buttons show again";
  EXPECT_EQ(freeze().currentCount, 2);
  EXPECT_EQ(bar.presses, 1);
  button->show(true);
  EXPECT_EQ(freeze().currentCount, 2) << "the return runs once";
}

TEST_F(PowerupButtonTest, ALockedPowerupShowsItsLevelAndCannotBePressed) {
  // Lowered after set-up and still honoured, so the button goes by the progress at the time it is
  // shown.
  levels.unlocked = 5;
  auto* lockedDetails = GameObject::create("Locked", button->transform());
  auto* text = RectTransform::create("LockedText", lockedDetails->transform())->gameObject()->addComponent<Text>();
  button->lockedDetails = Ref<GameObject>(lockedDetails);
  button->lockedText = Ref<Text>(text);
  button->countLabel = Ref<Text>(button->transform()->find("Count")->gameObject()->getComponent<Text>());
  button->show(true);
  EXPECT_TRUE(lockedDetails->activeSelf());
  EXPECT_EQ(text->text, "powerup_unlocks_at_level") << "the key answers itself without a library";
  button->enableButton(true);
  EXPECT_FALSE(button->myButton->interactable);

  // An id without a definition makes boot answer false and leaves the button with no powerup.
  auto* undefined = GameObject::create("Nothing", root->transform())->addComponent<PlayerPowerupButton>();
  undefined->powerupId = "rocket";
  EXPECT_FALSE(undefined->boot());
  EXPECT_EQ(undefined->myPowerup(), nullptr);
}

TEST_F(PowerupButtonTest, AFreeClaimGrantsTheAmountWithItsSource) {
  int completions = 0;
  // The amount, the source and the completion travel with the panel until the claim, which grants
  // the four and runs the completion once.
  BuyPowerupPanel::showFreeItemPanel("bouncevision", "tutorial", 4, [&completions] { ++completions; });
  settle(1.0);
  ASSERT_EQ(top(), BuyPowerupPanel::kClaimPanelName);
  auto* claim =
      root->transform()->find(BuyPowerupPanel::kClaimPanelName)->gameObject()->getComponent<BuyPowerupPanel>();
  EXPECT_EQ(claim->coinCost, 0);
  EXPECT_EQ(claim->source, "tutorial");
  EXPECT_EQ(claim->powerupCountText->text, "x4");
  claim->claimButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(powerups->boostWithType(BoostType::bounceVision)->currentCount, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(top(), "");

  // An empty id, the none type and a null powerup are all asked for before a single settle, so the
  // one check of the top panel covers the three.
  BuyPowerupPanel::showFreeItemPanel("", "tutorial", 1, nullptr);
  BuyPowerupPanel::showBuyBoostPanel(BoostType::none);
  BuyPowerupPanel::showBuyPowerupPanel(nullptr);
  settle(1.0);
  EXPECT_EQ(top(), "") << "nothing to show opens nothing";
}

TEST_F(PowerupButtonTest, TheMalletsInstructionsPanelTurnsTheBarOffAndItsCloseCancelsTheMallet) {
  powerups->awardPowerup("mallet", 1, "coins", 0);
  // Using the mallet opens its instructions panel and turns the bar off, with no further call from
  // the test.
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  settle(1.0);
  ASSERT_EQ(top(), InteractionPanel::kPanelName);
  auto* panel = root->transform()->find(InteractionPanel::kPanelName)->gameObject()->getComponent<InteractionPanel>();
  EXPECT_EQ(panel->useInstructionsText->text, "PU_Mallet_Use");
  EXPECT_TRUE(panel->interactionGraphicForRaycasts->raycastTarget) << "the mallet's pick catches taps";
  EXPECT_TRUE(panel->closeButton->activeSelf());
  EXPECT_EQ(bar.enables, std::vector<bool>{false});

  // The close button's click ends the mallet as well as the panel. The bar then gets its second
  // call, true, after the earlier false.
  panel->closeButton->getComponent<Button>()->onClick().emit();
  settle(1.0);
  EXPECT_FALSE(powerups->malletIsActive());
  EXPECT_EQ(powerup("mallet").currentCount, 1) << "a cancelled mallet is not paid";
  EXPECT_EQ(top(), "");
  EXPECT_EQ(bar.enables, (std::vector<bool>{false, true}));

  powerups->awardPowerup("bomb", 1, "coins", 0);
  // The flag is true here for an introduction, which is why this panel comes without a close
  // button.
  ASSERT_TRUE(powerups->usePowerup("bomb", true));
  settle(1.0);
  EXPECT_FALSE(panel->interactionGraphicForRaycasts->raycastTarget) << "the bomb is aimed through the panel";
  EXPECT_FALSE(panel->closeButton->activeSelf()) << "an introduction has no close";
}

}  // namespace
}  // namespace carom::testing
