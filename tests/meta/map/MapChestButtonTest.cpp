/*
 * Checks how a map chest button looks and behaves as its chest goes from closed to ready to open,
 * across a restart, and when no chest is defined for it. Tests change progress or narrative state,
 * refresh the buttons through the map and compare a short text naming the visible parts. The
 * chest's state also decides whether the next level is unlocked, so both are checked together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/map/LevelButtonController.h"
#include "meta/map/MapChestButton.h"
#include "meta/map/MapSection.h"
#include "platform/canvas/Button.h"
#include "ui/animation/SimpleAnimator.h"
#include "tests/meta/map/MapAvatarScene.h"

namespace carom {
namespace {

class MapChestButtonTest : public MapAvatarScene {
 protected:
  // Searches the loaded sections only, and gives null when none of them has a chest after that
  // level. The cast relies on mapChestButtons holding nothing but MapChestButton objects.
  MapChestButton* chestAfter(int level) {
    for (const auto& section : map->activeSections) {
      for (const auto& entry : section->mapLevels->mapChestButtons) {
        if (entry->unlockAfterLevel == level) return static_cast<MapChestButton*>(entry.get());
      }
    }
    return nullptr;
  }
  // Which looks show: closed, ready, glow, open; and whether the button can be pressed.
  static std::string looks(const MapChestButton& chest) {
    // Names are joined in the fixed order of the list below, so a chest ready to open gives "ready
    // glow pressable" and an opened one just "open".
    std::string shown;
    for (const auto& [name, object] : {std::pair{"closed", chest.closedChest}, std::pair{"ready", chest.readyChest},
                                       std::pair{"glow", chest.glow}, std::pair{"open", chest.openChest}}) {
      if (object->activeInHierarchy()) shown += std::string(shown.empty() ? "" : " ") + name;
    }
    // Three things must hold: the icon is visible, the button exists and it accepts input.
    const bool pressable = chest.buttonIcon->activeInHierarchy() && chest.theButton && chest.theButton->interactable;
    return shown + (pressable ? " pressable" : "");
  }
};

TEST_F(MapChestButtonTest, AChestIsClosedUntilItsLevelIsCompletedThenReadyThenOpenForGood) {
  completeLevelsUpTo(7);
  showMap();
  MapChestButton* chest = chestAfter(8);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(looks(*chest), "closed");

  completeLevelsUpTo(8);
  map->UpdateActiveLevelButtons();
  EXPECT_EQ(looks(*chest), "ready glow pressable");
  EXPECT_TRUE(chest->readyAnimation->animationIsPlaying());
  EXPECT_FALSE(catalogue->levelIsUnlocked(9, std::nullopt)) << "the chest holds the next level back";

  chest->theButton->onClick().emit();
  EXPECT_TRUE(reveal.reveals.empty()) << "the reveal waits for the opening animation";
  game.step(30);
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"chest_8 coins:100 bomb freeze"});
  EXPECT_TRUE(catalogue->levelIsUnlocked(9, std::nullopt));
  map->UpdateActiveLevelButtons();
  EXPECT_EQ(looks(*chest), "open");
  EXPECT_FALSE(chest->readyAnimation->animationIsPlaying());

  // Clearing forgets that the chest was opened but leaves level 8 completed, so it returns to
  // ready, not to closed.
  narrative->clearState();
  map->UpdateActiveLevelButtons();
  EXPECT_EQ(looks(*chest), "ready glow pressable");
}

TEST_F(MapChestButtonTest, AnOpenedChestStaysOpenAfterARestartAndTheLevelAfterItStaysOpen) {
  completeLevelsUpTo(8);
  showMap();
  chestAfter(8)->levelButtonWasPressed();
  game.step(30);
  ASSERT_EQ(reveal.reveals.size(), 1u);
  // The restart hands back a new catalogue, which needs the level definitions run and its
  // bootstrap completed before unlocking can be asked about.
  catalogue = restart();
  run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
  catalogue->bootstrapDidComplete();
  map->UpdateActiveLevelButtons();
  EXPECT_EQ(looks(*chestAfter(8)), "open");
  EXPECT_TRUE(catalogue->levelIsUnlocked(9, std::nullopt));
  // Calls the handler directly, since an open chest's button no longer takes presses; the count
  // staying at 1 shows that the handler itself refuses to pay twice.
  chestAfter(8)->levelButtonWasPressed();
  game.step(30);
  EXPECT_EQ(reveal.reveals.size(), 1u);
}

TEST_F(MapChestButtonTest, AChestButtonWithNoChestDefinedShowsOpenAndCannotBePressed) {
  // Cleared before the map is shown: the section still has its button, but there is no chest
  // behind it, and that must not block level 9.
  narrative->mapChests.Clear();
  completeLevelsUpTo(8);
  showMap();
  EXPECT_EQ(looks(*chestAfter(8)), "open");
  EXPECT_TRUE(catalogue->levelIsUnlocked(9, std::nullopt));
}

}  // namespace
}  // namespace carom
