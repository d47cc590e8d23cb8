/*
 * Draws the first rows of a shipped level on a headless surface and compares the pixels with the
 * factory's record of where blocks stand. A seeded build fixes the board, rows are presented and
 * moved down until the seven columns have held a block, and one captured frame is then read cell
 * by cell. A cell with a block must show enough drawn pixels, and the centre of an empty one must
 * be black.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/commands/Command.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

// 360 x 400 pixels seeing 18 x 20 units: the seven columns and the entry row to row 6.
constexpr int kWidth = 360;
constexpr int kHeight = 400;
// Follows from the camera below: 400 pixels over twice the orthographic size of 10 is 20. Change
// the size, the surface and this value together.
constexpr float kPixelsPerUnit = 20.0f;
constexpr Vector3 kEye{0.0f, 1.275f, -10.0f};

int pixelX(float x) { return kWidth / 2 + static_cast<int>(x * kPixelsPerUnit); }
// World y grows upwards and pixel rows downwards, hence the subtraction. The camera's height lands
// on row 200, and a point 1.2 units above it on about row 176.
int pixelY(float y) { return kHeight / 2 - static_cast<int>((y - kEye.y) * kPixelsPerUnit); }

using testing::shippedLevel;

TEST(BoardScreenshotTest, AShippedLevelsFirstRowsStandDrawnInTheSevenColumns) {
  TestGame game;
  auto& render =
      game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->transform()->setPosition(kEye);
  eye->addComponent<Camera>()->orthographicSize = 10.0f;

  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = testing::addBoardWithShippedRows(*playfield);
  const LevelMeta level = shippedLevel("50");
  ASSERT_EQ(level.itemID, "50");
  factory.resetLevel(level);
  factory.buildAllRows(std::uint64_t{20261226});

  std::set<int> columns;
  // The set keeps columns from earlier passes. Six rows is the limit, because the view ends at row
  // 6.
  while (columns.size() < 7 && factory.rowsPresented < 6) {
    factory.presentRow(false);
    factory.prepareAdvance(1);
    factory.advance(1);
    factory.finishAdvance(1);
    for (const PooledBlock* block : factory.allActiveBlocks()) columns.insert(block->columnSpawnedIn);
  }
  ASSERT_EQ(columns.size(), 7u);
  game.step(2);
  ASSERT_TRUE(render.saveCapture(game.dataFolder() / "board.png"));
  const PixelBuffer frame = render.capture();
  // Dropping the lowest byte leaves the part compared with black.
  auto rgb = [&](int x, int y) { return frame.at(x, y) >> 8; };

  for (const PooledBlock* block : factory.allActiveBlocks()) {
    const Vector3 cell = factory.worldPosition(block->columnSpawnedIn, block->rowInPlayfield);
    EXPECT_NEAR(block->worldPosition().y, cell.y, 1e-4f);
    // Shapes differ (an angle fills half its cell), so count what is drawn in the cell.
    int drawn = 0;
    // The window is about 48 by 48 pixels, some 2300 in total, so 400 is well under half a cell.
    for (int x = pixelX(cell.x - 1.2f); x < pixelX(cell.x + 1.2f); ++x) {
      for (int y = pixelY(cell.y + 1.2f); y < pixelY(cell.y - 1.2f); ++y) drawn += rgb(x, y) != 0x000000u;
    }
    EXPECT_GT(drawn, 400) << "column " << block->columnSpawnedIn << " row " << block->rowInPlayfield;
  }
  for (int column = -3; column <= 3; ++column) {
    for (int row = 1; row <= factory.rowsPresented; ++row) {
      if (factory.blockAtPositionUsingStoredValues(column, row) != nullptr) continue;
      const Vector3 cell = factory.worldPosition(column, row);
      EXPECT_EQ(rgb(pixelX(cell.x), pixelY(cell.y)), 0x000000u) << "empty cell " << column << ", " << row;
    }
  }
}

}  // namespace
}  // namespace carom
