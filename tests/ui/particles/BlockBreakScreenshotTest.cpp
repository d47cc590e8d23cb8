/*
 * Renders the first blocks of a shipped level without a window, breaks one and checks that its
 * debris changes the picture outside the block's own cell. The renderer, cameras and particle
 * library are set up first, then the board, which is advanced until it has an active block.
 * Captures from before and after the break are compared pixel by pixel, with pixelX and pixelY
 * turning world positions into pixels for this one camera.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ShippedLevel.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleLibraryReader.h"

namespace carom {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 400;
// Follows from the camera: an orthographic size of 10 shows 20 units over 400 pixels. A change to
// the size or to kHeight must be matched here.
constexpr float kPixelsPerUnit = 20.0f;
constexpr Vector3 kEye{0.0f, 1.275f, -10.0f};

int pixelX(float x) { return kWidth / 2 + static_cast<int>(x * kPixelsPerUnit); }
int pixelY(float y) { return kHeight / 2 - static_cast<int>((y - kEye.y) * kPixelsPerUnit); }

// A shipped level's first row on the board, one block broken: its debris flies in its colours.
TEST(BlockBreakScreenshotTest, ABrokenBlockThrowsItsDebrisAroundItsCell) {
  TestGame game;
  auto& render =
      game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->transform()->setPosition(kEye);
  eye->addComponent<Camera>()->orthographicSize = 10.0f;
  GameObject* particleEye = GameObject::create("ParticleCamera");
  particleEye->setTag("ParticleCamera");
  particleEye->addComponent<Camera>();

  auto* particles = GameObject::create("ParticleController")->addComponent<ParticleController>();
  particles->bootstrap();
  const auto library = Files::readText(std::filesystem::path(CAROM_ASSETS) / "AssetBundles" /
                                       "asset-proxy-particle-library" / "particle-library.json");
  ASSERT_TRUE(library);
  particles->prepoolCount = 0;
  particles->useLibrary(
      ParticleLibraryReader::read(*library, nullptr, std::filesystem::path(CAROM_ASSETS) / "particles"));

  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = testing::addBoardWithShippedRows(*playfield);
  playfield->addComponent<PlayfieldBlockWorld>();
  factory.resetLevel(testing::shippedLevel("50"));
  // A fixed seed gives the same rows on each run.
  factory.buildAllRows(std::uint64_t{20261226});
  // The first rows may hold no block, so whole rows are presented and advanced until one does. The
  // limit of six ends the loop for a level without blocks, which the assertion on `blocks` then
  // reports.
  while (factory.allActiveBlocks().empty() && factory.rowsPresented < 6) {
    factory.presentRow(false);
    factory.prepareAdvance(1);
    factory.advance(1);
    factory.finishAdvance(1);
  }
  game.step(2);
  const std::vector<BlockController*> blocks = findObjectsOfType<BlockController>();
  ASSERT_FALSE(blocks.empty());
  BlockController* block = blocks.front();
  const Vector3 cell = block->transform()->position();
  // Taken while the block is still visible, so its disappearance changes pixels too; that is why
  // its own cell is left out of the count below.
  const PixelBuffer before = render.capture();
  // The shipped tilesets name this death effect for every kind; this board has no tileset loaded.
  block->destroyedEffectName = "EVENT_Block_Break";
  // Its death animation has hidden the block when the break is reported.
  block->gameObject()->setActive(false);
  block->blockWasDestroyed();
  // Gives the debris time to leave the cell before the second capture.
  game.step(18);
  ASSERT_TRUE(render.saveCapture(game.dataFolder() / "block_break.png"));
  const PixelBuffer after = render.capture();

  // Debris has flown out of the block's cell: pixels beyond it changed.
  int changed = 0;
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      // The cell is taken as 1.3 units, or 26 pixels, to each side of the block's centre. The
      // upper bound in y gives the smaller row, as rows count downwards.
      const bool inCell = x > pixelX(cell.x - 1.3f) && x < pixelX(cell.x + 1.3f) && y > pixelY(cell.y + 1.3f) &&
                          y < pixelY(cell.y - 1.3f);
      if (!inCell && before.at(x, y) != after.at(x, y)) ++changed;
    }
  }
  // The picture has 144,000 pixels; asking for more than 200 keeps a few stray changes from
  // passing as debris.
  EXPECT_GT(changed, 200);
}

}  // namespace
}  // namespace carom
