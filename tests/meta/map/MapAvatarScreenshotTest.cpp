/*
 * Renders the shipped map off screen and saves pictures of the avatar's walk, a chest before and
 * after opening, and the companion beside a chat. Each test sets progress, shows the map, steps
 * enough frames for movement to finish and then captures. The pictures are written but not
 * compared with a reference, so the checks on dots, parents and alpha are what can catch a wrong
 * scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "meta/map/LevelButtonController.h"
#include "meta/map/MapChestButton.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/NarrativeMapRozazer.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapAvatarScene.h"

namespace carom {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class MapAvatarScreenshotTest : public MapAvatarScene {
 protected:
  void SetUp() override {
    MapAvatarScene::SetUp();
    render = &game.game().addSystem<RenderSystem>(
        RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
  }

  void capture(const char* name) {
    game.step(2);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    // Only the save to the data folder can fail the test; this extra copy is best effort.
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }

  // Shown dots of the loaded sections' main paths.
  int shownDots() const {
    // Counts each dot by its own active flag, so a hidden parent does not lower the number.
    int shown = 0;
    for (const auto& section : map->activeSections) {
      for (std::size_t i = 0; i < section->pathSVGParent->childCount(); ++i)
        shown += section->pathSVGParent->child(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    return shown;
  }

  RenderSystem* render = nullptr;
};

TEST_F(MapAvatarScreenshotTest, AfterLevelOneTheAvatarWalksToLevelTwoAndTheDotsOnTheWayAppear) {
  MapAvatar* avatar = showMap();
  const int dotsAtLevelOne = shownDots();
  EXPECT_GT(dotsAtLevelOne, 0);
  capture("map_avatar_level_1.png");
  completeLevelsUpTo(1);
  map->UpdateActiveLevelButtons();
  avatar->moveToHighestLevel();
  // 120 frames outlast the walk, which MapAvatarTest allows 110.
  game.step(120);
  EXPECT_GT(shownDots(), dotsAtLevelOne);
  capture("map_avatar_level_2.png");
}

TEST_F(MapAvatarScreenshotTest, AReadyChestGlowsBeforeLevelNineWithTheAvatarBesideIt) {
  completeLevelsUpTo(8);
  MapAvatar* avatar = showMap();
  map->scrollToCenter(*avatar->lastLevelButton, false, false);
  game.step(60);
  capture("map_chest_ready.png");
  // Opening the chest stops it from holding level 9 back, so after the refresh the avatar has
  // somewhere new to walk.
  avatar->pressButtonUnderAvatar();
  game.step(40);
  map->UpdateActiveLevelButtons();
  avatar->moveToHighestLevel();
  game.step(120);
  capture("map_chest_open.png");
}

TEST_F(MapAvatarScreenshotTest, TheCompanionWaitsBesideTheLastChatOfTheWorld) {
  completeLevelsUpTo(19);
  showMap();
  // Only 19 levels are completed, so this chat still lies ahead.
  const NarrativeMapButton* chat = map->buttonForNarrative(20);
  ASSERT_NE(chat, nullptr);
  map->scrollToCenter(*chat->gameObject(), false, false);
  game.step(60);
  EXPECT_EQ(findObjectOfType<NarrativeMapRozazer>()->rozazerParent->parent(), chat->transform());
  EXPECT_FLOAT_EQ(findObjectOfType<NarrativeMapRozazer>()->rozazerParent->gameObject()->getComponent<CanvasGroup>()->alpha, 1.0f)
      << "faded in";
  capture("map_companion.png");
}

}  // namespace
}  // namespace carom
