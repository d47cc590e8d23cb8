/*
 * Places scene blocks through the level factory and asks about them in three ways: by colliders,
 * by stored values and through the interfaces that blocks and balls use. Physics answers need a
 * few game steps after a placement, while stored answers are there at once. The fixture installs
 * the board's world as the current one, so a question put to BlockWorld reaches the same factory
 * that placed the blocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/balls/DirectionCollisionDelegate.h"
#include "playfield/balls/ShelledCollisionDelegate.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/BoardBlockWorld.h"
#include "playfield/board/FactoryBallBoard.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Scene blocks with colliders on a playfield, and the board's world installed over it.
class BoardSceneQueriesTest : public ::testing::Test {
 protected:
  BoardSceneQueriesTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // One square template feeds the pool, and the tests also ask it for other kinds, such as
    // crates, shelled and direction blocks.
    factory.blockPool.bootstrap({std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square)});
    worldSlot = BlockWorld::install(world);
  }
  // The world is taken out of its slot while it and the factory's wrapper still exist, so the
  // current world never points at a destroyed member.
  ~BoardSceneQueriesTest() override {
    worldSlot.reset();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  PooledBlock* place(BlockType type, int column, int row) {
    // The factory takes the row before the column, the reverse of this helper and of the position
    // queries.
    return factory.instantInsertBlockAt(type, 5, row, column, false);
  }
  static BlockController* controllerOf(const PooledBlock* block) {
    // The static cast holds because the pool was given a SceneBlockTemplate and nothing else;
    // another kind of template would make it invalid.
    return static_cast<const SceneBlock*>(block)->controller();
  }

  TestGame game;
  // Members are initialised in the order they are declared: the physics system before the
  // playfield, the playfield before the factory on it, and the factory before the world that takes
  // its address.
  PhysicsSystem& physics = game.game().addSystem<PhysicsSystem>();
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(*playfield);
  BoardBlockWorld world{&factory};
  SlotHandle worldSlot;
};

TEST_F(BoardSceneQueriesTest, CellsAreFoundByTheirCollidersInTheBoardsOrder) {
  PooledBlock* centre = place(BlockType::square, 2, 5);
  PooledBlock* above = place(BlockType::squareHard, 2, 4);
  PooledBlock* right = place(BlockType::giftCrate, 3, 5);
  PooledBlock* left = place(BlockType::square, 1, 5);
  // Kinematic bodies reach their cells at the next physics step.
  game.step(3);
  EXPECT_EQ(factory.blockAtPositionUsingPhysics(2, 5), centre);
  EXPECT_EQ(factory.blockAtPositionUsingPhysics(Vector2i(3, 5)), right);
  EXPECT_EQ(factory.blockAtPositionUsingPhysics(-3, 1), nullptr);
  EXPECT_TRUE(factory.doesPositionContainBlock(2, 4, 1.0f));
  EXPECT_FALSE(factory.doesPositionContainBlock(Vector2i(2, 6)));
  // Row numbers grow downwards, so row 4 is above row 5. The order above, right, left is part of
  // the check, and the empty cell below adds no entry.
  EXPECT_EQ(factory.findBlocksAroundPosition(2, 5), (std::vector<PooledBlock*>{above, right, left}));

  // The blocks' own questions go through the board's world.
  BlockWorld& blocks = BlockWorld::current();
  EXPECT_EQ(blocks.blockAtPositionUsingStoredValues(2, 5), controllerOf(centre));
  EXPECT_EQ(blocks.blockAtPositionUsingStoredValues(0, 0), nullptr);
  EXPECT_TRUE(blocks.doesPositionContainBlock(1, 5, 1.0f));
  EXPECT_EQ(blocks.columnFromWorldPosition(factory.worldPosition(-2, 3)), -2);
  blocks.replaceBlock(*controllerOf(centre), BlockType::squareVeryHard, BlockTreasureType::none, 0.0f, false);
  const PooledBlock* replacement = factory.blockAtPositionUsingStoredValues(2, 5);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->currentType(), BlockType::squareVeryHard);
  // The replacement has the same 5 hit points that place() gave the old block, since the call
  // passes no number for them.
  EXPECT_EQ(replacement->currentHitPoints(), 5);
}

TEST_F(BoardSceneQueriesTest, BallsFindCellsAndLeaveRandomizersInEmptyOnes) {
  place(BlockType::square, 0, 2);
  game.step(3);
  FactoryBallBoard board{factory};
  EXPECT_FLOAT_EQ(board.blockSize(), 2.55f);
  EXPECT_EQ(board.rowsInPlayfield(), 7);
  const Vector3 at = factory.worldPosition(2, 5);
  // Cells are 2.55 wide, so their edges lie 1.275 from the centre. A point 1.0 off on both axes
  // still belongs to the cell.
  const BoardCell cell = board.cellAt({at.x + 1.0f, at.y - 1.0f});
  EXPECT_EQ(cell.column, 2);
  EXPECT_EQ(cell.row, 5);
  EXPECT_TRUE(board.hasBlockAt({.row = 2, .column = 0}));
  EXPECT_FALSE(board.hasBlockAt(cell));
  board.insertRandomizerAt(cell);
  // No step is needed here, unlike the collider queries: the new randomizer is seen right after it
  // is inserted.
  EXPECT_TRUE(board.hasBlockAt(cell));
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(2, 5)->currentType(), BlockType::randomizer);
}

TEST_F(BoardSceneQueriesTest, BlocksTheirControllersMarkBusyAreLeftOutOfAPolymorph) {
  PooledBlock* calm = place(BlockType::square, 0, 1);
  PooledBlock* transforming = place(BlockType::square, 1, 1);
  controllerOf(transforming)->isActivelyPolymorphing = true;
  PooledBlock* flying = factory.insertBlockAt(BlockType::square, BlockTreasureType::none, 3, 1, 0, 2, 0, nullptr);
  BlockController* flyingController = controllerOf(flying);
  EXPECT_TRUE(flyingController->isCurrentlySpawning);
  EXPECT_EQ(flyingController->colliderObject->layer(), PlayfieldPhysics::kInsertingBlockLayer);
  // Two of the three blocks drop out for different reasons: one is marked as polymorphing, the
  // other is still flying in. Asking for 5 returns the single calm block rather than padding the
  // list.
  EXPECT_EQ(factory.getBlocksToPolymorph(5, {}, nullptr), (std::vector<PooledBlock*>{calm}));

  ASSERT_TRUE(game.stepUntil([&] { return !flyingController->isCurrentlySpawning; }, 60));
  // The flag clears when the flight ends, but the collider query needs the physics to catch up
  // with the body first.
  game.step(3);
  EXPECT_EQ(flyingController->colliderObject->layer(), PlayfieldPhysics::kBlockLayer);
  EXPECT_EQ(factory.blockAtPositionUsingPhysics(0, 2), flying);
}

TEST_F(BoardSceneQueriesTest, EachKindFromOneTemplateGetsTheCollisionBehaviourOfItsOwnKind) {
  const auto behaviourOf = [&](BlockType type) {
    // Looks the component up by its base class, so the casts below can tell which derived
    // behaviour the block received.
    return controllerOf(place(type, 0, 3))->colliderObject->getComponent<CollisionDelegate>();
  };
  EXPECT_NE(dynamic_cast<ShelledCollisionDelegate*>(behaviourOf(BlockType::shelled)), nullptr);
  EXPECT_NE(dynamic_cast<DirectionCollisionDelegate*>(behaviourOf(BlockType::direction)), nullptr);
  CollisionDelegate* plain = behaviourOf(BlockType::squareHard);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->blockType, BlockType::squareHard);
}

TEST_F(BoardSceneQueriesTest, WithTheFactoryGoneTheWorldAnswersNeutrally) {
  place(BlockType::square, 1, 1);
  // The factory goes with its object, so the reference in the fixture must not be used after this
  // line; the world alone is asked.
  destroyImmediate(playfield);
  EXPECT_EQ(world.blockAtPositionUsingStoredValues(1, 1), nullptr);
  // The column comes from the position alone: 5.1 / 2.55 = 2.
  EXPECT_EQ(world.columnFromWorldPosition({5.1f, 0.0f, 0.0f}), 2);
}

}  // namespace
}  // namespace carom
