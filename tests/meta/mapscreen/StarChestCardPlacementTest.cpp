/*
 * Checks on screen rectangles that the star chest card covers no map button when the map appears,
 * and that it then travels with the map as the player drags. The fixture builds the map screen
 * under a scaled canvas on a headless render surface, and the single test runs once per window
 * size. Levels are completed before the map boots, and the drag waits until the arrival's own
 * scrolling is over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapPanelBuilder.h"
#include "meta/mapscreen/StarChestCardPlacement.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapTestScene.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

bool overlaps(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 10 and
  // 10 to 20 fail on 10 < 10.
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The map screen over the shipped map in a window of the given size, with the interface canvas
// scaled as the game scales it.
class StarChestCardPlacementTest : public MapTestScene, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    const auto [width, height] = GetParam();
    render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = width, .height = height});
    GameObject* root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    auto* helper = root->addComponent<PanelHelper>();
    auto* menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
    panel = MapPanelBuilder::build(root->transform());
    menu->bootstrap();
  }

  RectTransform* card() const {
    return panel->starChestSlot->getComponent<StarChestCardPlacement>()->card.get();
  }
  // The window size is part of the name, as in star_chest_card_1100x1000.png, so the runs do not
  // overwrite each other's captures.
  std::string name() const {
    return "star_chest_card_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second) + ".png";
  }

  RenderSystem* render = nullptr;
  MapPanel* panel = nullptr;
};

TEST_P(StarChestCardPlacementTest, TheCardCoversNoButtonWhenTheMapShowsAndMovesWithTheMap) {
  completeLevelsUpTo(4);
  bootMap();
  map->enableMap(true);
  MenuController::showUI(MapPanel::kPanelName);
  game.step(30);
  const Rect shown = card()->screenRect();
  for (const Rect& button : StarChestCardPlacement::buttonRects())
    EXPECT_FALSE(overlaps(shown, button)) << shown.x << "," << shown.y << " over " << button.x << "," << button.y;
  EXPECT_TRUE(render->saveCapture(game.dataFolder() / name()));
  if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name());

  // The arrival's own centring has ended; then the player drags.
  game.step(150);
  const Rect before = card()->screenRect();
  const RectTransform* scroll = map->mapScrollParent->gameObject()->getComponent<RectTransform>();
  const float mapBefore = scroll->screenRect().center().x;
  // Input is switched on by hand so that the drag below reaches the map.
  map->scrollInput->doLookForInput = true;
  map->scrollInput->dragBy(-150.0f);
  game.step(2);
  const float mapMoved = scroll->screenRect().center().x - mapBefore;
  // If the map stood still, the card standing still would satisfy the last check too. This stops
  // the test unless the map really moved left.
  ASSERT_LT(mapMoved, -1.0f);
  // The card must shift by the map's own distance to within one unit: for a map move of -80,
  // between -81 and -79.
  EXPECT_NEAR(card()->screenRect().x - before.x, mapMoved, 1.0f);
}

// The sizes cover a nearly square window, a tall one and a wide one.
INSTANTIATE_TEST_SUITE_P(WindowSizes, StarChestCardPlacementTest,
                         ::testing::Values(std::pair{1100, 1000}, std::pair{1080, 1920}, std::pair{1920, 1080}));

}  // namespace
}  // namespace carom
