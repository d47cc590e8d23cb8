/*
 * Draws the purchase error popup in a small headless window, then closes it through its real
 * button. One sampled pixel shows that the popup was painted, and the panel stack shows that it
 * opened and later left.
 */
#include <gtest/gtest.h>

#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/StorePanelTemplates.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 384;

// Red, green and blue sit in the top three bytes of the pixel, and the lowest byte is ignored.
// Colour channels run from 0 to 1, so a channel of 1.0 becomes 255 and accepts 231 upwards at the
// default tolerance.
bool near(std::uint32_t pixel, Rgba colour, int tolerance = 24) {
  const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  return std::abs(channel(pixel, 24) - colour.r * 255) <= tolerance &&
         std::abs(channel(pixel, 16) - colour.g * 255) <= tolerance &&
         std::abs(channel(pixel, 8) - colour.b * 255) <= tolerance;
}

class StorePopupScreenshot : public PanelFixture {
 protected:
  StorePopupScreenshot()
      : PanelFixture(1.0 / 60.0),
        render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    PanelStyle::fullScreen("Game View", root->transform())->gameObject()->addComponent<Image>()->color =
        PanelStyle::kNight;
    StorePanelTemplates::registerAll();
    // The panel has to exist under its name before the menu boots, and the test later finds it by
    // name below root.
    instantiate(PurchaseErrorPanel::kPanelName, root->transform())->setName(PurchaseErrorPanel::kPanelName);
    menu->bootstrap();
  }
  RenderSystem& render;
};

TEST_F(StorePopupScreenshot, TheErrorPopupShowsOverTheGameAndItsButtonClosesIt) {
  int closed = 0;
  PurchaseErrorPanel::showErrorPanel([&] { ++closed; });
  game.step(40);
  render.saveCapture(game.dataFolder() / "purchase_error.png");
  const PixelBuffer shown = render.capture();
  // Samples the point (108, 152), 40 pixels off the vertical middle.
  EXPECT_TRUE(near(shown.at(kWidth / 2, kHeight / 2 - 40), PanelStyle::kCream));
  EXPECT_EQ(stackNames(), std::vector<std::string>{PurchaseErrorPanel::kPanelName});

  Transform* ok = root->transform()->find("PurchaseError");
  ASSERT_NE(ok, nullptr);
  Button* button = nullptr;
  for (Button* candidate : ok->gameObject()->getComponentsInChildren<Button>()) button = candidate;
  ASSERT_NE(button, nullptr);
  // Two clicks without a step between them stand for a quick double tap; the completion must run
  // once.
  button->onClick().emit();
  button->onClick().emit();
  game.step(40);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(stackNames().empty());
}

}  // namespace
}  // namespace carom
