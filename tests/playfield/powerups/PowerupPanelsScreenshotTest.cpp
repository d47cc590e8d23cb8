#include <sstream>
#include <string>

#include "foundation/state/HighestLevels.h"
#include "platform/files/Files.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/powerups/PowerupIconSet.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// The "definePowerup" and "defineBoost" lines the game ships.
std::string shippedDefinitions() {
  std::istringstream shipped(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config" / "powerups.txt").value_or(""));
  std::string lines;
  for (std::string line; std::getline(shipped, line);) {
    if (line.starts_with("definePowerup") || line.starts_with("defineBoost")) lines += line + "\n";
  }
  return lines;
}

// The shipped powerups over the in-level screens, with the buy and claim panels.
class PowerupPanelsScreenshot : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    HighestLevels::install(&levels);
    levels.unlocked = 30;
    powerups = GameObject::create("PowerupController")->addComponent<PowerupController>();
    powerups->iconSvgs = PowerupIconSet::fromLibrary();
    powerups->bootstrap();
    run(shippedDefinitions());
    powerups->bootstrapDidComplete();
    BuyPowerupPanelTemplate::buildPanels(root->transform());
    menu->bootstrap();
  }
  void TearDown() override {
    HighestLevels::install(nullptr);
    ScreensTest::TearDown();
  }

  SetHighestLevels levels;
  PowerupController* powerups = nullptr;
};

TEST_F(PowerupPanelsScreenshot, TheBuyAndClaimPanelsShowTheItemItsCountAndPrice) {
  setCoins(500);
  BuyPowerupPanel::showBuyPowerupPanel(powerups->getPowerup("freeze"));
  settle(1.0);
  capture("buy_powerup.png");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Buy/Cost"), "130");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Count"), "x3");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Name"), "Freeze");
  EXPECT_TRUE(button("BuyPowerupPanel/Card/Buy")->interactable);
  MenuController::popUI();
  settle(1.0);

  BuyPowerupPanel::showFreeItemPanel("canofballs", "tutorial", 1, nullptr);
  settle(1.0);
  capture("claim_boost.png");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Count"), "x1");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Title"), "A free boost!");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Name"), "Can of Balls");
}

}  // namespace
}  // namespace carom::testing
