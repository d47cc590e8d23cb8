/*
 * Compares a number drawn as one whole image with the same number put together from separate
 * figures. Both are shown in one headless frame, one above the other, and the frame is read back
 * and compared pixel by pixel with a tolerance of one pixel. A second test changes the number
 * quickly and checks that figures already drawn are reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockNumberArt.h"
#include "playfield/blocks/BlockNumberRenderer.h"
#include "platform/vector/VectorTextureCache.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// 240 x 120 pixels seeing 4 x 2 units, 60 pixels a unit as on a 1080-wide screen: a number drawn
// whole above, the same number laid from its figures below.
class BlockNumberRendererTest : public ::testing::Test {
 protected:
  // The labels sit at y = 0.5 and -0.5, one unit or 60 pixels apart, and share x = -1; the
  // comparison relies on that exact offset.
  BlockNumberRendererTest()
      : render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = 240, .height = 120})) {
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>()->orthographicSize = 1.0f;
    GameObject* above = GameObject::create("whole");
    above->transform()->setPosition({-1.0f, 0.5f, 0.0f});
    whole = above->addComponent<SpriteRenderer>();
    whole->size = Vector2{BlockCountLabel::kWidth, BlockCountLabel::kHeight};
    GameObject* below = GameObject::create("figures");
    below->transform()->setPosition({-1.0f, -0.5f, 0.0f});
    figures = below->addComponent<BlockNumberRenderer>();
    figures->size = whole->size.value();
  }

  void show(int number, BlockNumberArt::Style style) {
    // Number and style together form the name, so two cases do not share one library entry.
    const std::string name = "whole_" + std::to_string(number) + "_" + std::to_string(static_cast<int>(style));
    ASSERT_TRUE(render.vectorImages().add(name, BlockNumberArt::svgFor(number, style)));
    whole->sprite = Sprite::fromVector(render.vectorImages().find(name));
    figures->show(number, style);
  }

  // How far the labels' boxes (102 x 51 pixels) differ within a pixel: for each pixel of the whole
  // number, the largest channel difference from the closest of the figures' pixels around it.
  struct Difference {
    double mean = 0;
    double shareOff = 0;  // of pixels that differ by more than a third
  };
  // A shift of up to one pixel is forgiven by taking the best match among nine neighbours, so edge
  // placement does not count as a difference while a wrong or missing shape does. The first label
  // is centred at pixel (60, 30), which gives x from 9 to 110 and y from 5 to 55; with the border
  // and the offset of 60, reads stay inside the 240 by 120 frame.
  static Difference withinAPixel(const PixelBuffer& frame) {
    long total = 0;
    long off = 0;
    long pixels = 0;
    for (int y = 5; y < 56; ++y) {
      for (int x = 9; x < 111; ++x) {
        int closest = 255;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int largest = 0;
            // Shifts 8, 16 and 24 visit the three colour channels and leave out the lowest byte.
            for (int shift = 8; shift < 32; shift += 8) {
              const int a = static_cast<int>((frame.at(x, y) >> shift) & 0xFF);
              const int b = static_cast<int>((frame.at(x + dx, y + 60 + dy) >> shift) & 0xFF);
              largest = std::max(largest, std::abs(a - b));
            }
            closest = std::min(closest, largest);
          }
        }
        total += closest;
        off += closest > 85;
        ++pixels;
      }
    }
    return {static_cast<double>(total) / static_cast<double>(pixels),
            static_cast<double>(off) / static_cast<double>(pixels)};
  }

  // Must stay declared before render, because members are initialised in declaration order and
  // render comes from game.
  TestGame game;
  RenderSystem& render;
  SpriteRenderer* whole = nullptr;
  BlockNumberRenderer* figures = nullptr;
};

TEST_F(BlockNumberRendererTest, FiguresLookLikeTheWholeNumberAtRest) {
  const struct {
    int number;
    BlockNumberArt::Style style;
  } cases[] = {{7, BlockNumberArt::Style::hitPoints},
               {42, BlockNumberArt::Style::hitPoints},
               {380, BlockNumberArt::Style::hitPoints},
               {1000000, BlockNumberArt::Style::hitPoints},
               {65, BlockNumberArt::Style::damage}};
  for (const auto& c : cases) {
    show(c.number, c.style);
    // Waits past the cache's rest count so the comparison sees settled textures.
    game.step(VectorTextureCache::kFramesToRest + 1);
    const Difference difference = withinAPixel(render.capture());
    EXPECT_LT(difference.mean, 4.0) << c.number;
    // One percent of the 102 * 51 = 5202 pixels allows about 52 that are clearly off.
    EXPECT_LT(difference.shareOff, 0.01) << c.number;
  }
}

TEST_F(BlockNumberRendererTest, ANewNumberOfFiguresAlreadyShownAsksForNoNewArt) {
  // Hidden so that its own image cannot add to the rasterisation count.
  whole->setEnabled(false);
  // Together these numbers contain the digits 0 to 9, so each figure has been drawn once before
  // the count is taken.
  for (const int number : {123, 456, 789, 10}) {
    figures->show(number, BlockNumberArt::Style::hitPoints);
    game.step(VectorTextureCache::kFramesToRest + 1);
  }
  const std::size_t made = render.vectorTextures().rasterisations();
  // Runs through 999 down to 901 with one frame apiece; a renderer that made art per number would
  // raise the count.
  for (int number = 999; number > 900; --number) {
    figures->show(number, BlockNumberArt::Style::hitPoints);
    game.step();
  }
  EXPECT_EQ(render.vectorTextures().rasterisations(), made);
}

}  // namespace
}  // namespace carom
