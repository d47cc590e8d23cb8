/*
 * Builds a level twice from the same date with real scene blocks and tileset art, and expects the
 * same board both times. Each board is turned into text right after its build, because the next
 * build reuses the block objects. A third build with another date must differ, which shows that
 * the date really reaches the random choices.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/AssetProxy.h"
#include "engine/commands/Command.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

using testing::shippedLevel;

// One line per built row: kind/inner/treasure@column:hp:angle/inner angle, read off the block objects.
std::string describeBoard(const ProceduralLevelFactory& factory) {
  std::ostringstream text;
  for (std::size_t r = 0; r < factory.rowClearCheckersToCome.size(); ++r) {
    text << r << ":";
    // Blocks are written in the order the row holds them, so two boards with equal blocks in a
    // different order count as different.
    for (const PooledBlock* block : factory.rowClearCheckersToCome[r].activeBlocks) {
      const BlockController& c = *static_cast<const SceneBlock*>(block)->controller();
      text << " " << BlockKinds::memberName(c.blockType) << "/" << BlockKinds::memberName(c.secondaryBlockType) << "/"
           << BlockTreasure::memberName(c.treasureType()) << "@" << block->columnSpawnedIn << ":" << c.currentHitPoints
           << ":" << c.blockAngle() << "/" << c.secondaryBlockAngle;
    }
    text << "\n";
  }
  return text.str();
}

// The game's own block objects with their tileset art: the second build reuses the blocks the first
// one made, and random angles are drawn again until the art has the turn.
TEST(SceneSeededBuildTest, TheGamesOwnBlocksRepeatTheBoardOfADate) {
  TestGame game;
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  // Cached assets are static and may come from an earlier test, so they are dropped before the
  // tilesets load.
  AssetProxy::clearCaches();
  auto* tilesets = GameObject::create("TilesetController")->addComponent<TilesetController>();
  tilesets->setContentSource(ThemeProxySource::shipped());
  tilesets->bootstrap();
  // Loading finishes over several frames. The rows are built only after it, because the art
  // decides which random angles are accepted and so how many draws are made.
  ASSERT_TRUE(game.stepUntil([&] { return tilesets->hasBootstrapped; }, 60));
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = testing::addBoardWithShippedRows(*playfield);
  const LevelMeta level = shippedLevel("50");
  ASSERT_EQ(level.itemID, "50");

  const auto seededBoard = [&](std::uint64_t date) {
    // The reset before each build clears the previous board, so the text describes one build and
    // not two.
    factory.resetLevel(level);
    factory.buildAllRows(date);
    return describeBoard(factory);
  };
  const std::string first = seededBoard(20261226);
  // No generator is left behind after a seeded build, so later random draws do not continue the
  // date's sequence.
  EXPECT_EQ(KuldraRandom::generator, nullptr);
  const std::string second = seededBoard(20261226);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, seededBoard(20261227));
}

}  // namespace
}  // namespace carom
