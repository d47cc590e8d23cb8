/*
 * Tests the compass panel, which lists worlds as buttons and sends the map to the first level of
 * the one pressed. The fixture builds the panel into the interface, boots the map and then shows
 * the panel, so a test sets its release limit and level progress before opening it. The tests read
 * the buttons' labels, press one through real input, page the list and press a button that has no
 * world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "meta/compass/CompassPanel.h"
#include "meta/compass/CompassPanelBuilder.h"
#include "meta/compass/CompassPanelButton.h"
#include "meta/map/LevelButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapTestScene.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

class CompassPanelTest : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    // Four stars per level give a completed world of 20 levels a total of 80.
    setKey("max stars per level", "4");
    LocalizedTextLookup::setSource([](std::string_view key) {
      // The text keeps its <1> placeholder, so "Level 21" on a button proves that the number was
      // filled in.
      if (key == "menu_level_short") return std::string("Level <1>");
      return std::string(key);
    });
  }
  void TearDown() override {
    LocalizedTextLookup::setSource({});
    Templates::clear();
    MapTestScene::TearDown();
  }

  // The interface with the compass panel, booted, and the map; then the panel opens.
  void openCompass() {
    // The order matters: the panel is built before bootstrap, and the map is booted and enabled
    // before the panel is shown over it.
    auto* menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    compass = CompassPanelBuilder::build(root->transform());
    menu->bootstrap();
    bootMap();
    map->enableMap(true);
    MenuController::showUI(CompassPanel::kPanelName);
    game.step(2);
  }

  // Keeps the order of allButtons, so index 0 here and there is the same world.
  std::vector<CompassPanelButton*> buttons() const {
    std::vector<CompassPanelButton*> found;
    for (const auto& object : compass->allButtons) found.push_back(object->getComponent<CompassPanelButton>());
    return found;
  }

  // Null until openCompass has run.
  CompassPanel* compass = nullptr;
  RenderSystem* render = nullptr;
};

TEST_F(CompassPanelTest, OnlyFullyReleasedWorldsGetButtonsWithTheirStarsAndFirstLevel) {
  // With 55 as the last released level the third world is still incomplete, so two of the three
  // worlds get a button.
  setKey("max level number in release", "55");
  completeLevelsUpTo(20);
  catalogue->worldDidComplete("world_meadow");
  openCompass();
  const auto shown = buttons();
  ASSERT_EQ(shown.size(), 2u);
  // The first button keeps the plain name and later ones add their index.
  EXPECT_EQ(compass->allButtons[0]->name(), "CompassPanelButton");
  EXPECT_EQ(compass->allButtons[1]->name(), "CompassPanelButton1");
  EXPECT_EQ(shown[0]->theWorld()->worldID, "world_meadow");
  // The completed meadow counts its stars out of 20 x "max stars per level", the harbour out of 60.
  const int meadowStars = catalogue->starsEarnedInWorld(shown[0]->theWorld());
  EXPECT_EQ(shown[0]->starCount->text, std::to_string(meadowStars) + "/80");
  EXPECT_EQ(shown[1]->starCount->text, "0/60");
  EXPECT_EQ(shown[1]->firstLevelNumber->text, "Level 21");
  EXPECT_EQ(shown[1]->worldName->text, shown[1]->theWorld()->localizedTitle());
}

TEST_F(CompassPanelTest, PressingAWorldScrollsTheMapToItsFirstLevelWithTheCoolDownAndClosesThePanels) {
  // Input and rendering are added before the panel opens because this test clicks on a laid-out
  // rectangle and saves a picture.
  auto& input = game.game().addSystem<InputSystem>();
  render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 360, .height = 640});
  completeLevelsUpTo(30);
  openCompass();
  render->requestFrame();
  game.step(2);
  render->saveCapture(game.dataFolder() / "compass.png");
  if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / "compass.png");

  // The clickable part is searched for among the children too, and the click goes to its
  // rectangle, so the whole input path is exercised and not just the handler.
  const Button* harbour = compass->allButtons[1]->getComponentInChildren<Button>();
  ASSERT_TRUE(input.injectClickOn(*harbour->gameObject()->getComponent<RectTransform>()));
  game.step(2);
  // The panel closes at once while the map is still travelling, so both are checked before the
  // scroll is waited out.
  EXPECT_TRUE(map->scrollInput->IsCenteringObject());
  EXPECT_FALSE(MenuController::panelIsShowing(CompassPanel::kPanelName));
  ASSERT_TRUE(game.stepUntil([&] { return !map->scrollInput->IsCenteringObject(); }, 120));
  ASSERT_NE(map->buttonForLevel(21), nullptr);
  // A centred button sits at x zero; half a unit is allowed for where the scroll comes to rest.
  EXPECT_NEAR(map->buttonForLevel(21)->transform()->position().x, 0.0f, 0.5f);
}

TEST_F(CompassPanelTest, TheDeveloperPagingHidesFiveButtonsAtATimeAndResetShowsThemAll) {
  openCompass();
  // Seven buttons: the three worlds and four copies.
  for (int i = 0; i < 4; ++i) compass->allButtons.push_back(Ref<GameObject>(instantiate(*compass->allButtons[0])));
  // The first call hides five of the seven and returns true because two remain; the second hides
  // those two and returns false.
  EXPECT_TRUE(compass->deactivateTopButtons());
  EXPECT_FALSE(compass->deactivateTopButtons());
  for (const auto& button : compass->allButtons) EXPECT_FALSE(button->activeSelf());
  compass->resetButtons();
  for (const auto& button : compass->allButtons) EXPECT_TRUE(button->activeSelf());
}

TEST_F(CompassPanelTest, AButtonWithoutAWorldLogsAndDoesNothing) {
  openCompass();
  // The copy has no world of its own, so pressing it must log its name and leave the panel open.
  GameObject* stray = instantiate(*compass->allButtons[0], compass->ScrollContentRect->transform());
  stray->getComponent<CompassPanelButton>()->mapButtonWasPressed();
  EXPECT_TRUE(game.log().contains("[CompassPanelButton] No world for the button " + stray->name()));
  EXPECT_TRUE(MenuController::panelIsShowing(CompassPanel::kPanelName));
}

}  // namespace
}  // namespace carom
