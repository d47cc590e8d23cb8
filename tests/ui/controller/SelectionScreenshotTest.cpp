/*
 * Renders a dialog without a window, captures a frame before and after a virtual controller moves
 * the selection onto the Yes button, and compares a single pixel at that button's centre. The
 * scene is built and the menu booted before the dialog is shown, and the pad is attached after the
 * first capture, so the earlier picture is taken with no controller present.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/UIInputModule.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/dialogs/InputDialogPanel.h"
#include "ui/dialogs/DialogTemplates.h"

namespace carom {
namespace {

// 432 x 768 is 0.4 of a 1080 x 1920 layout. The pixel position checked at the end depends on that
// factor, so change them together.
constexpr int kWidth = 432;
constexpr int kHeight = 768;

class SelectionScreenshotTest : public PanelFixture {
 protected:
  SelectionScreenshotTest() : PanelFixture(0.1) {}
};

// The selected button is drawn in its own tint, so a player on a controller sees where they are.
TEST_F(SelectionScreenshotTest, TheSelectedButtonStandsOut) {
  RenderSystem& render =
      game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
  game.game().addSystem<InputSystem>();
  ControllerInput& controllers = game.game().addSystem<ControllerSystem>().input();
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  auto* manager = root->addComponent<ControllerSupportManager>();
  manager->InputModule = Ref<UIInputModule>(root->addComponent<UIInputModule>());
  addPanel("Main", false);
  DialogTemplates::registerAll();
  instantiate(InputDialogPanel::kPanelName, root->transform())->setName(InputDialogPanel::kPanelName);
  menu->switchMainGroup("Main");
  menu->bootstrap();
  MenuController::clearToMain();
  InputDialogPanel::showInputDialog("Name this level", "Save", "Cancel", nullptr, nullptr);
  game.step(10);
  const PixelBuffer before = render.capture();

  const int pad = controllers.attachVirtualController("Pad", ControllerStyle::Xbox360);
  // Up and down are on the left stick only (SDL's y axis grows downwards).
  for (int press = 0; press < 2; ++press) {
    // Letting the stick return to zero for a frame makes this two separate pushes instead of one
    // that is held.
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 1.0f);
    game.step();
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    game.step();
  }
  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  game.step();
  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  game.step();
  // Stops the test here if nothing is selected, because the next line dereferences the result.
  ASSERT_TRUE(InputSystem::current()->currentSelectedGameObject());
  EXPECT_EQ(InputSystem::current()->currentSelectedGameObject()->name(), "Yes");
  game.step();
  render.saveCapture(game.dataFolder() / "selected-yes.png");
  const PixelBuffer after = render.capture();
  // The Yes button's centre (card centre + 200 right, 220 down, at 0.4 scale) changed colour.
  const int x = kWidth / 2 + 80;
  const int y = kHeight / 2 + 88;
  // The pixel compared is (216 + 80, 384 + 88) = (296, 472).
  EXPECT_NE(before.at(x, y), after.at(x, y));
}

}  // namespace
}  // namespace carom
