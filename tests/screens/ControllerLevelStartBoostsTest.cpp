/*
 * Checks the bridge through which the level screens, knowing boosts only by string ids, reach the
 * powerup controller and the director's queue of start boosts. The first test calls the bridge
 * directly and follows it until its object is destroyed. The second goes through a start toggle: a
 * press with none held opens the purchase panel, and the toggle switches itself on after the
 * purchase once its panel shows again.
 */
#include <gtest/gtest.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/ControllerLevelStartBoosts.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "tests/playfield/powerups/PowerupFixture.h"

namespace carom::testing {
namespace {

class ControllerLevelStartBoostsTest : public PowerupTest {
 protected:
  void SetUp() override {
    PowerupTest::SetUp();
    bootPowerups();
    // Sits on the same object as the powerup controller and is added once that has booted, so
    // destroying that object removes both.
    powerupObject->addComponent<ControllerLevelStartBoosts>();
  }
};

TEST_F(ControllerLevelStartBoostsTest, TheLevelScreensReadTheBoostsAndQueueThemOnTheDirector) {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  levels.unlocked = 6;
  // Holding a boost counts as having it unlocked, whatever level has been reached.
  powerups->awardBoost("bouncevision", 2, "coins", 0);
  EXPECT_TRUE(boosts.boostIsUnlocked("canofballs")) << "level 6 reaches the can";
  EXPECT_TRUE(boosts.boostIsUnlocked("bouncevision")) << "held";
  EXPECT_FALSE(boosts.boostIsUnlocked("superwumble"));
  EXPECT_EQ(boosts.boostCount("bouncevision"), 2);
  EXPECT_EQ(boosts.initialCount("canofballs"), 1);
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::string("main")), "canofballs");
  // The callout belongs to the main map: the same level number on another map gives none.
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::string("event")), std::nullopt);
  // Once marked as seen, the callout is no longer offered, even when no map is named.
  boosts.boostCalloutSeen("canofballs");
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::nullopt), std::nullopt);

  boosts.addStartBoost("bouncevision");
  boosts.addStartBoost("canofballs");
  // The string ids come out as the director's own types, in the order they were added; canofballs
  // becomes canOfWumbles.
  EXPECT_EQ(overseer->interludes().startingBoosts(),
            (std::vector<BoostType>{BoostType::bounceVision, BoostType::canOfWumbles}));
  boosts.clearStartingBoosts();
  EXPECT_TRUE(overseer->interludes().startingBoosts().empty());

  destroyImmediate(powerupObject);
  // Clears the fixture's pointer, which would otherwise dangle. From here boosts may only be
  // compared by address, as the object behind it is gone.
  powerupObject = nullptr;
  EXPECT_NE(&LevelStartBoosts::current(), &boosts) << "gone with the controller";
}

TEST_F(ControllerLevelStartBoostsTest, AToggleWithNoneHeldSellsTheBoostAndSwitchesOnOnceBought) {
  levels.unlocked = 30;
  GameObject* root = GameObject::create("UI Root");
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  auto* menu = root->addComponent<MenuController>();
  menu->panelHelper = Ref<PanelHelper>(root->addComponent<PanelHelper>());
  BuyPowerupPanelTemplate::buildPanels(root->transform());
  menu->bootstrap();
  GameObject* holder = GameObject::create("Vision", root->transform());
  auto* toggle = holder->addComponent<StartWithBoostButton>();
  toggle->boostType = "bouncevision";
  toggle->countLabel = Ref<Text>(RectTransform::create("Count", holder->transform())->gameObject()->addComponent<Text>());
  ASSERT_TRUE(toggle->boostrap(nullptr));

  // With none held, the press opens the purchase panel for this boost and leaves the toggle off.
  toggle->powerupButtonWasPressed();
  settle(1.0);
  ASSERT_NE(menu->topPanel(), nullptr);
  EXPECT_EQ(menu->topPanel()->gameObject()->name(), BuyPowerupPanel::kBuyPanelName);
  EXPECT_FALSE(toggle->isOn());
  auto* buy = menu->topPanel()->gameObject()->getComponent<BuyPowerupPanel>();
  EXPECT_EQ(buy->theBoost, powerups->boostWithType(BoostType::bounceVision));
  // The coins are awarded only now, so the panel has opened for a player who had not yet been
  // given them.
  overseer->wallet().awardCoins(200, false, "test");
  ASSERT_TRUE(buy->tryBuyPowerup());
  EXPECT_EQ(powerups->boostWithType(BoostType::bounceVision)->currentCount, 3);

  // Called by hand in place of the panel's return. The switch is not immediate: the toggle is
  // still off right after the call and on within 0.2 s.
  toggle->updateOnPanelReshow();
  EXPECT_FALSE(toggle->isOn());
  settle(0.2);
  EXPECT_TRUE(toggle->isOn()) << "the bought boost switches the toggle on";
  // A second return must not switch it again, since a repeated press would turn the boost off. The
  // purchase is used up by the first.
  toggle->updateOnPanelReshow();
  settle(0.2);
  EXPECT_TRUE(toggle->isOn()) << "once";
}

}  // namespace
}  // namespace carom::testing
