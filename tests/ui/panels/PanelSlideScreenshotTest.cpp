/*
 * Renders the are-you-sure dialog without a window and follows its slide by reading pixels from
 * captured frames. The dialog is built from its registered template before the menu is
 * bootstrapped, so that it starts out parked. The top edge of its card is the first cream pixel
 * down the middle column, and the test compares that row between frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// A fifth of a 1080 by 1920 canvas in each direction, so 300 canvas units are 60 pixels.
constexpr int kWidth = 216;
constexpr int kHeight = 384;

bool near(std::uint32_t pixel, Rgba colour, int tolerance = 24) {
  // Red sits in the top byte, then green and blue; the lowest byte is not compared.
  const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  return std::abs(channel(pixel, 24) - colour.r * 255) <= tolerance &&
         std::abs(channel(pixel, 16) - colour.g * 255) <= tolerance &&
         std::abs(channel(pixel, 8) - colour.b * 255) <= tolerance;
}

// The first row from the top, in the screen's middle column, that shows the card.
int cardTop(const PixelBuffer& frame) {
  for (int y = 0; y < frame.height; ++y) {
    if (near(frame.at(frame.width / 2, y), PanelStyle::kCream)) return y;
  }
  return -1;
}

class PanelSlideScreenshotTest : public PanelFixture {
 protected:
  PanelSlideScreenshotTest()
      : PanelFixture(1.0 / 60.0),
        render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    // The game view behind the panels: the night sky with one coral block.
    GameObject* view = PanelStyle::fullScreen("Game View", root->transform())->gameObject();
    view->addComponent<Image>()->color = PanelStyle::kNight;
    PanelStyle::art("Block", view->transform(), "ui_button", {300, 300}, {0, 600})->color = PanelStyle::kCoral;
    DialogTemplates::registerAll();
    instantiate(AreYouSurePopup::kPanelName, root->transform())->setName(AreYouSurePopup::kPanelName);
    menu->bootstrap();
  }

  PixelBuffer frameAfter(int frames, const char* name) {
    game.step(frames);
    render.saveCapture(game.dataFolder() / name);
    return render.capture();
  }

  RenderSystem& render;
};

TEST_F(PanelSlideScreenshotTest, TheQuestionSlidesUpOverTheGameView) {
  const PixelBuffer before = frameAfter(1, "before.png");
  // The coral block is centred 600 units, or 120 pixels, from the middle and reaches 30 pixels
  // either way, so this pixel shows plain night.
  const int middle = kHeight / 2;
  EXPECT_TRUE(near(before.at(kWidth / 2, middle), PanelStyle::kNight));

  AreYouSurePopup::showAreYouSure("MENU_LABEL_QUIT_CONFIRM", std::nullopt, std::nullopt, std::nullopt, nullptr,
                                  nullptr);
  const PixelBuffer opening = frameAfter(1, "opening.png");
  EXPECT_EQ(cardTop(opening), -1);                                           // the card starts below the screen
  EXPECT_NE(opening.at(kWidth / 2, middle), before.at(kWidth / 2, middle));  // the view is dimmed at once

  // At 60 frames a second this is ten frames, about 0.17 seconds, after the question was asked;
  // the next capture comes half a second later.
  const PixelBuffer sliding = frameAfter(9, "sliding.png");
  const PixelBuffer shown = frameAfter(30, "shown.png");
  EXPECT_TRUE(near(shown.at(kWidth / 2, middle - 40), PanelStyle::kCream));  // the card rests in the middle
  const int restingTop = cardTop(shown);
  // 310 * 384 / 1920 = 62 pixels, so the card's top is expected near row 192 - 62 = 130.
  const int halfCard = 620 / 2 * kHeight / 1920;
  EXPECT_NEAR(restingTop, middle - halfCard, 12);  // less the art's margin and rim
  const int slidingTop = cardTop(sliding);
  // Rows count downwards, so a larger one is lower on the screen. A card not yet in view would
  // give -1 and fail here.
  EXPECT_GT(slidingTop, restingTop);  // on its way up
}

}  // namespace
}  // namespace carom
