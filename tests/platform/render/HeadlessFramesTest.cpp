/*
 * Checks when a headless game really renders: stepping alone draws nothing, while a request or a
 * capture draws one frame. Canvas layout must still run on steps that draw nothing, because game
 * code reads positions from it.
 */
#include <gtest/gtest.h>

#include "platform/canvas/LayoutGroup.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace carom {
namespace {

constexpr std::uint32_t kOpaqueRed = 0xFF0000FF;

using HeadlessFrames = CanvasFixture;

TEST_F(HeadlessFrames, AreDrawnOnlyWhenAskedForOrCaptured) {
  box("red", 0, 0, 100, 100, {1, 0, 0, 1});
  game.step(3);
  EXPECT_EQ(render.framesDrawn(), 0);

  render.requestFrame();
  game.step();
  EXPECT_EQ(render.framesDrawn(), 1);
  game.step();
  EXPECT_EQ(render.framesDrawn(), 1) << "a request covers one frame";

  // A capture of an undrawn frame draws the world as it stands, once.
  const PixelBuffer first = render.capture();
  EXPECT_EQ(first.at(5, 186), kOpaqueRed);
  EXPECT_EQ(render.framesDrawn(), 2);
  // Nothing has stepped since the last capture, so the frame already drawn is used again.
  render.capture();
  EXPECT_EQ(render.framesDrawn(), 2);
}

TEST_F(HeadlessFrames, AnUndrawnFrameStillLaysTheCanvasOut) {
  RectTransform* panel = RectTransform::create("panel", canvasRect->transform());
  panel->stretchToParent();
  auto* grid = panel->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = {100, 90};
  grid->spacing = {8, 8};
  RectTransform* first = RectTransform::create("first", panel->transform());
  RectTransform* second = RectTransform::create("second", panel->transform());
  game.step();
  EXPECT_EQ(render.framesDrawn(), 0);
  // Neighbouring cells start 100 + 8 = 108 canvas units apart, which the canvas scale of 0.1 turns
  // into 10.8 pixels.
  EXPECT_NEAR(second->screenRect().x - first->screenRect().x, 10.8f, 0.01f);
}

}  // namespace
}  // namespace carom
