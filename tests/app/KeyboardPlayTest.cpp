/*
 * Opens a level's screen from the map with an injected click, then uses only the keyboard: Down
 * until Play is selected, Return to start the level. Keys go in through the controller input, and
 * the selection is read back from the input system.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>

#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

class KeyboardPlayTest : public PlayableGame {
 protected:
  // The key is down for one frame and then released, so that the next call counts as a new press.
  // The three frames after it let the selection move before it is read.
  void pressKey(SDL_Scancode key) {
    ControllerInput& keys = ControllerSystem::current()->input();
    keys.injectKey(key, true);
    test.step();
    keys.injectKey(key, false);
    test.step(3);
  }
  std::string selectedName() const {
    const GameObject* selected = InputSystem::current()->currentSelectedGameObject();
    return selected ? selected->name() : "";
  }
};

// The level screen answers the keyboard: the arrows move to its Play button and Return starts
// the level.
TEST_F(KeyboardPlayTest, ArrowsReachPlayOnTheLevelScreenAndReturnStartsTheLevel) {
  ASSERT_TRUE(bootToTheEnd());
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  test.step(kFramesPerSecond);
  const LevelButton* first = MapController::instance()->buttonForLevel(1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(InputSystem::current()->injectClickOn(*first->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(LevelDetailPanel::kPanelName); }, 5));
  test.step(kFramesPerSecond);
  // Presses nothing if Play is already selected, and gives up after eight presses, so a selection
  // that never arrives fails the next check instead of looping forever.
  for (int press = 0; press < 8 && selectedName() != "Play"; ++press) pressKey(SDL_SCANCODE_DOWN);
  ASSERT_EQ(selectedName(), "Play");
  // The ring around it, kept for a person to look at.
  test.step(kFramesPerSecond);
  EXPECT_TRUE(saveScreen("keyboard", "focus_on_play"));
  pressKey(SDL_SCANCODE_RETURN);
  // The main group changing to the game view is the sign that Return started the level.
  EXPECT_TRUE(stepSeconds([] { return MenuController::mainGroup() == MapPanel::kGameViewGroup; }, 5));
}

}  // namespace
}  // namespace carom
