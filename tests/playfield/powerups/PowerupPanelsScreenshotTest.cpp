/*
 * Boots a powerup controller on the definition lines of the game's own config file, then captures
 * the buy panel, the claim panel and a row of four level buttons as pictures. Setup runs the
 * definitions between the controller's two boot steps and builds the panels under the screens'
 * root before the menu boots. The tests read labels, icons and button state beside each capture,
 * so they depend on the shipped names, prices and counts as well as on the panels.
 */
#include <sstream>
#include <string>

#include "foundation/state/HighestLevels.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "ui/panels/PanelStyle.h"
#include "platform/files/Files.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/powerups/PlayerPowerupButton.h"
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
    // Only lines that begin with one of the two commands are kept, so an indented definition would
    // be dropped. getline strips the line break, so it is put back to keep the commands apart.
    if (line.starts_with("definePowerup") || line.starts_with("defineBoost")) lines += line + "\n";
  }
  return lines;
}

// The shipped powerups over the in-level screens, with the buy and claim panels.
class PowerupPanelsScreenshot : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    levelsSlot = HighestLevels::install(levels);
    // Set before the controller boots, so whatever asks for the unlocked level during boot gets 30
    // and not the default of 1.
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
    levelsSlot.reset();
    ScreensTest::TearDown();
  }

  SetHighestLevels levels;
  SlotHandle levelsSlot;
  PowerupController* powerups = nullptr;
};

TEST_F(PowerupPanelsScreenshot, TheBuyAndClaimPanelsShowTheItemItsCountAndPrice) {
  // 500 coins cover the price of 130, which goes with the buy button being expected to accept
  // presses.
  setCoins(500);
  BuyPowerupPanel::showBuyPowerupPanel(powerups->getPowerup("freeze"));
  settle(1.0);
  capture("buy_powerup.png");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Buy/Cost"), "130");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Count"), "x3");
  EXPECT_EQ(text("BuyPowerupPanel/Card/Name"), "Freeze");
  EXPECT_TRUE(button("BuyPowerupPanel/Card/Buy")->interactable);
  // The buy panel is popped and given a second to leave, so that it does not stand in the picture
  // of the claim panel.
  MenuController::popUI();
  settle(1.0);

  BuyPowerupPanel::showFreeItemPanel("canofballs", "tutorial", 1, nullptr);
  settle(1.0);
  capture("claim_boost.png");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Count"), "x1");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Title"), "A free boost!");
  EXPECT_EQ(text("ClaimPowerupPanel/Card/Name"), "Can of Balls");
}

// Every shipped powerup and boost names an icon of our art; the in-level buttons show them.
TEST_F(PowerupPanelsScreenshot, EveryShippedItemHasItsIconAndTheLevelButtonsShowThem) {
  for (const auto& powerup : powerups->allPowerupMetasList()) {
    EXPECT_NE(powerup->buttonSvg, nullptr) << powerup->powerupId;
    EXPECT_NE(powerup->useInstructionsSvg, nullptr) << powerup->powerupId;
  }
  for (const auto& boost : powerups->boosts()) EXPECT_NE(boost->buttonSvg, nullptr) << boost->boostID;

  const char* ids[] = {"bomb", "mallet", "shuffler", "freeze"};
  for (int i = 0; i < 4; ++i) {
    powerups->awardPowerup(ids[i], i, "test", 0);
    // The x positions come out as -375, -125, 125 and 375. With a width of 200 that leaves gaps of
    // 50 and centres the row on zero.
    Button* press = PanelStyle::button(ids[i], root->transform(), "", PanelStyle::kCream,
                                       {-375.0f + 250.0f * static_cast<float>(i), -760.0f});
    press->gameObject()->getComponent<RectTransform>()->sizeDelta = {200.0f, 200.0f};
    Image* icon = PanelStyle::art("Icon", press->transform(), "", {170, 170}, {0, 0});
    Text* count = PanelStyle::label("Count", press->transform(), {80, 60}, {70, -70}, PanelStyle::kBodySize,
                                    PanelStyle::kInk);
    auto* button = press->gameObject()->addComponent<PlayerPowerupButton>();
    button->powerupId = ids[i];
    button->icon = Ref<Image>(icon);
    button->countLabel = Ref<Text>(count);
    // The id and both references are set before boot(). A failed boot ends the test here, so
    // updateDisplay() runs only on a booted button.
    ASSERT_TRUE(button->boot());
    button->updateDisplay();
    EXPECT_FALSE(icon->sprite.empty()) << ids[i];
  }
  settle(0.5);
  capture("powerup_buttons.png");
}

}  // namespace
}  // namespace carom::testing
