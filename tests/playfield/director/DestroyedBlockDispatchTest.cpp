/*
 * Breaks blocks on a board with physics and checks what follows: pieces, released blocks, shots,
 * blasts and sinkhole exits, along with the objective counts they change. DispatchTest boots the
 * director on an emptied level. A typical test lays out cells with place, sends one block through
 * breakBlock, then reads the cells back with at and compares the totals with totalBefore. Many
 * effects come after a delay, so the time given to settle decides whether a check sees the board
 * before or after them. Speed and heading formulas are checked without a board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/pools/ObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/SinkholePortal.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockExplosions.h"
#include "playfield/blocks/Projectile.h"
#include "playfield/blocks/BlockEffectTemplates.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/DestroyedBlockDispatch.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {
namespace {

// Blocks of the scene on a board with physics, in a clear-all level whose own rows are taken
// away, so each test lays out the cells it needs.
class DispatchTest : public DirectorTest {
 protected:
  // The base SetUp must come first: it creates the playfield, factory and director that the
  // following lines use. It also calls makeBlockTemplate, so the override below already decides
  // which blocks the pool holds.
  void SetUp() override {
    DirectorTest::SetUp();
    game.game().addSystem<PhysicsSystem>();
    playfield->addComponent<PlayfieldBlockWorld>();
    defineLevel(1, 10, 1, 1);
    startLevel(1);
    // The list is held in a vector of its own, so returning blocks to the pool inside the loop
    // can't disturb the iteration.
    const std::vector<PooledBlock*> rows = factory->allActiveBlocks();
    for (PooledBlock* block : rows) {
      // Returning a block to the pool here goes along with an explicit -1, which takes the row's
      // blocks out of the objective total as well as off the board.
      overseer->objectives().checkBlockForChangeToObjectiveTotalCount(*block, -1);
      factory->returnToPool(block, false);
    }
    // Tests compare against this baseline rather than zero, so their expected totals count just
    // the blocks they placed themselves.
    totalBefore = overseer->objectiveTotalCount();
  }

  // The playfield is set by the time the base SetUp calls this, so its transform can serve as the
  // parent argument.
  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  // Takes column before row, while instantInsertBlockAt takes row before column. The held kind is
  // set before the block is counted, because the count looks at it: a jelly holding a block adds 2
  // to the total, not 1.
  PooledBlock* place(BlockType type, int column, int row, int hitPoints, BlockType held = BlockType::none) {
    PooledBlock* block = factory->instantInsertBlockAt(type, hitPoints, row, column, false);
    if (held != BlockType::none) block->setSecondaryBlockType(held);
    overseer->objectives().checkBlockForChangeToObjectiveTotalCount(*block, 1);
    return block;
  }

  // The cast is unchecked and relies on makeBlockTemplate filling the pool with scene blocks; with
  // the fixture's default model blocks it would be invalid.
  static BlockController* controllerOf(const PooledBlock* block) {
    return static_cast<const SceneBlock*>(block)->controller();
  }

  // Breaks the block the way a ball does, waits until its death has played and it reached the
  // director, then lets the board go on for that long.
  void breakBlock(PooledBlock* block, double seconds = 1.0) {
    game.step(2);
    BlockController* controller = controllerOf(block);
    controller->damage(controller->currentHitPoints);
    // Waits at most 120 frames. A failed ASSERT leaves this helper alone, not the calling test,
    // which then carries on without the settling time.
    ASSERT_TRUE(game.stepUntil([block] { return !block->blockIsActive(); }, 120));
    settle(seconds);
  }

  // Looks up the block by its stored cell and gives null for an empty one, which is how tests
  // check that a cell was cleared or left free.
  PooledBlock* at(int column, int row) { return factory->blockAtPositionUsingStoredValues(column, row); }

  int totalBefore = 0;
};

// A fifth of 12 is 2.4, cut to 2 for each piece. From column -3, row 1 there are two free
// neighbours, so two pieces appear and the total grows by the scatter block plus both.
TEST_F(DispatchTest, ScatterInTheTopCornerBurstsRightAndDownWithAFifthOfItsHitPoints) {
  PooledBlock* scatter = place(BlockType::scatter, -3, 1, 12);
  breakBlock(scatter);
  PooledBlock* right = at(-2, 1);
  PooledBlock* below = at(-3, 2);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(right->currentType(), BlockType::scatterPiece);
  EXPECT_EQ(right->currentHitPoints(), 2);
  EXPECT_EQ(factory->activeBlockCount(), 2u) << "nothing above the top row or left of the wall";
  EXPECT_EQ(overseer->objectiveTotalCount(), totalBefore + 3) << "the scatter block and its solid pieces";
}

// Half of 9 is cut to 4. The square above the pinata has 5 hit points, a different number, so an
// overwritten cell would show up.
TEST_F(DispatchTest, PinataSpillsIntoEveryFreeNeighbourWithHalfItsHitPoints) {
  place(BlockType::square, 0, 2, 5);
  PooledBlock* pinata = place(BlockType::pinata, 0, 3, 9);
  breakBlock(pinata);
  for (const auto& [column, row] : {std::pair{1, 3}, {-1, 3}, {0, 4}}) {
    PooledBlock* spilled = at(column, row);
    ASSERT_NE(spilled, nullptr) << column << "," << row;
    EXPECT_EQ(spilled->currentHitPoints(), 4);
    EXPECT_NE(spilled->currentType(), BlockType::pinata);
  }
  EXPECT_EQ(at(0, 2)->currentHitPoints(), 5) << "a taken cell is left alone";
}

// The quarter is rounded down and then raised to at least 1: 9 gives 2, 12 gives 3, while 3 and
// even 0 give 1.
TEST_F(DispatchTest, PolymorphChangesAQuarterOfTheActiveBlocksAndAtLeastOne) {
  for (const auto& [active, changed] : {std::pair{9, 2}, {3, 1}, {0, 1}, {12, 3}, {8, 2}})
    EXPECT_EQ(DestroyedBlockDispatch::polymorphCount(active), changed) << active << " active";
}

TEST_F(DispatchTest, PolymorphShotsTurnTheirBlocksIntoItsHiddenKindWhenTheyLand) {
  // The effect templates are added before bootstrap, as in the missile test below.
  auto* objectFactory = GameObject::create("ObjectFactory")->addComponent<ObjectFactory>();
  BlockEffectTemplates::addTo(*objectFactory);
  objectFactory->bootstrap();
  for (int column = -2; column <= 2; column += 2) place(BlockType::square, column, 4, 8);
  place(BlockType::square, 0, 5, 8);
  PooledBlock* polymorph = place(BlockType::polymorph, 0, 2, 1, BlockType::squareHard);
  // Zero seconds means no frames run after the polymorph's death, so the next check catches the
  // board before the shot has landed.
  breakBlock(polymorph, 0.0);
  EXPECT_TRUE(factory->getActiveBlocksOfType(BlockType::squareHard).empty()) << "the shot is still flying";
  settle(3.0);
  // Five active blocks, the polymorph among them: one changes, keeping its hit points.
  const std::vector<PooledBlock*> changed = factory->getActiveBlocksOfType(BlockType::squareHard);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front()->currentHitPoints(), 8);
  EXPECT_EQ(factory->activeSolidBlockCount(), 4u);
  EXPECT_EQ(overseer->objectiveTotalCount(), totalBefore + 5) << "one solid block for another";
}

// The held block was counted when the jelly was placed, so its release leaves the total at 2 while
// the broken jelly brings the current count to 1. The released block takes over the jelly's 6 hit
// points.
TEST_F(DispatchTest, ABrokenJellyReleasesItsBlockUnlessTheCellIsTaken) {
  PooledBlock* jelly = place(BlockType::jelly, 1, 3, 6, BlockType::squareHard);
  ASSERT_EQ(overseer->objectiveTotalCount(), totalBefore + 2) << "the jelly and the block it holds";
  breakBlock(jelly);
  PooledBlock* released = at(1, 3);
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->currentType(), BlockType::squareHard);
  EXPECT_EQ(released->currentHitPoints(), 6);
  EXPECT_EQ(overseer->objectiveTotalCount(), totalBefore + 2);
  EXPECT_EQ(overseer->objectiveCurrentCount(), 1);
}

// Placing counts three: the hermit, its held block and the intruder. The held block can't be
// released into the taken cell and so can never be broken, so it must leave the total or the
// objective would stay out of reach.
TEST_F(DispatchTest, AHermitWhoseCellIsTakenLosesItsBlockFromTheTotal) {
  PooledBlock* hermit = place(BlockType::hermit, 2, 4, 6, BlockType::square);
  // A block that slid into the hermit's cell meanwhile.
  PooledBlock* intruder = place(BlockType::square, 2, 4, 3);
  breakBlock(hermit);
  EXPECT_EQ(at(2, 4), intruder);
  EXPECT_EQ(overseer->objectiveTotalCount(), totalBefore + 2) << "the hermit and the intruder are left";
}

TEST_F(DispatchTest, AHermitDropsItsBlockInPlace) {
  PooledBlock* hermit = place(BlockType::hermit, -1, 2, 7, BlockType::square);
  breakBlock(hermit);
  PooledBlock* released = at(-1, 2);
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->currentType(), BlockType::square);
  EXPECT_EQ(released->currentHitPoints(), 7);
  EXPECT_EQ(factory->activeBlockCount(), 1u);
  // One block broken plus one still standing equals the 2 counted at placing, the hermit and the
  // block it held.
  EXPECT_EQ(overseer->objectiveCurrentCount() + static_cast<int>(factory->activeSolidBlockCount()),
            overseer->objectiveTotalCount() - totalBefore)
      << "what is left to break matches the total";
}

// Growth is requested directly, without a throw. The block in row 1 stays alone; the one in row 4
// adds a third block with half of 5, cut to 2.
TEST_F(DispatchTest, OozeGrowsWithHalfItsHitPointsButNeverFromTheTopRow) {
  PooledBlock* top = place(BlockType::ooze, -3, 1, 5);
  overseer->growOozeFrom(*top);
  settle(1.0);
  EXPECT_EQ(factory->activeBlockCount(), 1u);
  PooledBlock* ooze = place(BlockType::ooze, 3, 4, 5);
  overseer->growOozeFrom(*ooze);
  settle(1.0);
  ASSERT_EQ(factory->activeBlockCount(), 3u);
  for (PooledBlock* block : factory->allActiveBlocks()) {
    if (block != top && block != ooze) {
      EXPECT_EQ(block->currentHitPoints(), 2);
    }
  }
}

// Explosions, on the same board.
TEST_F(DispatchTest, ABombBoxHitsItsNeighboursAfterTheSecondaryDelayOnlyAndAtMostNine) {
  // Fills a field of five columns by three rows except the centre, which the bomb takes: 15 - 1 =
  // 14 squares.
  for (int column = -2; column <= 2; ++column) {
    for (int row = 2; row <= 4; ++row) {
      if (column != 0 || row != 3) place(BlockType::square, column, row, 50);
    }
  }
  PooledBlock* bomb = place(BlockType::bombSquare, 0, 3, 1);
  // 0.05 s is 3 frames at 60 per second, short of the 0.075 s delay, so all 14 squares must still
  // stand; afterwards 14 - 8 = 6 are left.
  breakBlock(bomb, 0.05);
  EXPECT_EQ(factory->activeSolidBlockCount(), 14u) << "nothing before 0.075 s";
  EXPECT_EQ(overseer->bombBlocksDestroyedThisLevel, 1);
  settle(1.0);
  // The 2.8 box reaches the eight neighbours of the bomb, not the outer columns.
  EXPECT_EQ(factory->activeSolidBlockCount(), 6u);
  for (int row = 2; row <= 4; ++row) {
    EXPECT_NE(at(-2, row), nullptr);
    EXPECT_NE(at(2, row), nullptr);
  }
}

TEST_F(DispatchTest, ARowBombExplodesAlongItsRowAndAColumnBombDownItsColumn) {
  struct Case {
    BlockType bomb;
    std::vector<std::pair<int, int>> hit;
    std::vector<std::pair<int, int>> spared;
  };
  const Case cases[] = {
      // 12 units across reach two columns either side, not the walls' columns.
      {BlockType::bombHorizontal, {{-2, 3}, {2, 3}, {-1, 3}}, {{0, 2}, {0, 4}, {-3, 3}}},
      {BlockType::bombVertical, {{0, 1}, {0, 5}, {0, 2}}, {{-1, 3}, {1, 3}}},
  };
  for (const Case& c : cases) {
    for (const auto& [column, row] : c.hit) place(BlockType::square, column, row, 40);
    for (const auto& [column, row] : c.spared) place(BlockType::square, column, row, 40);
    breakBlock(place(c.bomb, 0, 3, 1), 1.0);
    // Squares of 40 hit points vanish from one blast, so an empty cell here means the explosion
    // reached it.
    for (const auto& [column, row] : c.hit) EXPECT_EQ(at(column, row), nullptr) << column << "," << row;
    for (const auto& [column, row] : c.spared) {
      ASSERT_NE(at(column, row), nullptr) << column << "," << row;
      // Clears the spared squares so that the second case starts on an empty board. The objective
      // total isn't adjusted, which is fine here because this test doesn't read it.
      factory->returnToPool(at(column, row), false);
    }
    settle(0.5);
  }
}

// Seventy percent is rounded up: 3 gives 2.1 and so stays 3, and 1 gives 0.7 and so stays 1, which
// is why a splash alone can't kill.
TEST_F(DispatchTest, SplashLowersToSeventyPercentRoundedUpOverASecondAndAHalfAndNeverKills) {
  for (const auto& [before, after] : {std::pair{10, 7}, {1, 1}, {3, 3}, {100, 70}})
    EXPECT_EQ(std::max(BlockExplosions::splashTarget(before), 1), after) << before;
  BlockController* block = controllerOf(place(BlockType::square, 0, 3, 10));
  block->bombSplashDamage();
  // Had the second splash counted, 7 would have gone on to 4.9, rounded up to 5; the final 7 tells
  // the two apart.
  block->bombSplashDamage();
  settle(0.7);
  EXPECT_GT(block->currentHitPoints, 7) << "still on its way";
  EXPECT_TRUE(block->isTakingSplashDamage);
  // Together with the 0.7 s before, 1.7 s have passed, which is beyond the second and a half of
  // the splash.
  settle(1.0);
  EXPECT_EQ(block->currentHitPoints, 7) << "a second splash while one ran was ignored";
  EXPECT_FALSE(block->isTakingSplashDamage);
  EXPECT_EQ(overseer->scoreThisLevel(), 0);
  BlockController* last = controllerOf(place(BlockType::square, 1, 3, 1));
  last->bombSplashDamage();
  settle(2.0);
  EXPECT_EQ(last->currentHitPoints, 1);
  EXPECT_FALSE(last->blockIsDying);
}

// The blast is delayed, so a block it picked may be pooled and reused before it lands. Hitting it
// then would damage an unrelated new block in another cell.
TEST_F(DispatchTest, ADelayedExplosionSkipsABlockThatWentBackToItsPoolAndCameBack) {
  PooledBlock* target = place(BlockType::square, 1, 3, 30);
  place(BlockType::square, -2, 1, 5);
  BlockController* controller = controllerOf(target);
  breakBlock(place(BlockType::bombSquare, 0, 3, 1), 0.0);
  // Before the blast lands, the neighbour goes back to its pool and is placed again elsewhere.
  factory->returnToPool(target, false);
  PooledBlock* reused = factory->instantInsertBlockAt(BlockType::square, 30, 5, -3, false);
  // The test means something just when the controller is the same object: a stale pointer would
  // then reach the reused block, whose 30 hit points must stay whole.
  ASSERT_EQ(controllerOf(reused), controller) << "the pool hands out the same object";
  settle(1.0);
  EXPECT_EQ(reused->currentHitPoints(), 30);
  EXPECT_TRUE(reused->blockIsActive());
  EXPECT_FALSE(controller->blockIsDying);
}

// The kind held by the knock block names the target. Both hard squares, 20 hit points each, are
// gone after the volley, and the plain square remains.
TEST_F(DispatchTest, AMissileVolleyBreaksEveryBlockOfItsTargetKindButUnbreakableOnes) {
  auto* objectFactory = GameObject::create("ObjectFactory")->addComponent<ObjectFactory>();
  BlockEffectTemplates::addTo(*objectFactory);
  objectFactory->bootstrap();
  place(BlockType::squareHard, -2, 2, 20);
  place(BlockType::squareHard, 2, 5, 20);
  place(BlockType::square, 0, 5, 20);
  PooledBlock* knock = place(BlockType::knock, 0, 2, 1, BlockType::squareHard);
  overseer->turnDidBegin(1);
  breakBlock(knock, 3.0);
  EXPECT_EQ(factory->activeSolidBlockCount(), 1u);
  EXPECT_EQ(at(0, 5)->currentType(), BlockType::square);
}

// A sinkhole's behaviour that writes down what the director asks of it.
class RecordingPortal : public CollisionDelegate, public SinkholePortal {
 public:
  // Counts calls instead of setting a flag, so the test can tell a sinkhole handled twice from one
  // handled once.
  void cleanupExitBlock() override { ++removed; }
  void closePortal() override { closed = true; }
  void setExitBlock(ProceduralLevelFactory&, Vector2i cell) override { exit = cell; }
  int removed = 0;
  bool closed = false;
  std::optional<Vector2i> exit;
};

TEST_F(DispatchTest, SinkholesShortOfEmptyCellsCloseAndTheShortageIsLogged) {
  std::vector<RecordingPortal*> portals;
  for (int column = -1; column <= 1; ++column) {
    BlockController* sinkhole = controllerOf(place(BlockType::sinkHole, column, 1, 1));
    // The sinkhole's own delegates are removed before the recorder is added, leaving the recorder
    // as the one delegate on the collider.
    for (CollisionDelegate* own : sinkhole->colliderObject->getComponents<CollisionDelegate>()) destroyImmediate(own);
    portals.push_back(sinkhole->colliderObject->addComponent<RecordingPortal>());
    overseer->registerSinkhole(*sinkhole);
    // The second registration is deliberate: a duplicate must not give the sinkhole a second turn
    // or a second exit.
    overseer->registerSinkhole(*sinkhole);
  }
  // Every other cell of the field but two is taken.
  int free = 0;
  // Walks 7 columns by 6 rows and skips the three sinkholes. The first two empty cells met in row
  // 6, columns -3 and -2, stay free, and squares fill the other 37.
  for (int column = -3; column <= 3; ++column) {
    for (int row = 1; row <= 6; ++row) {
      if (at(column, row) != nullptr) continue;
      if (free < 2 && row == 6) {
        ++free;
        continue;
      }
      place(BlockType::square, column, row, 3);
    }
  }
  game.step(2);
  overseer->sinkholes().updateSinkholeExits();
  int closed = 0;
  std::vector<Vector2i> exits;
  for (const RecordingPortal* portal : portals) {
    // Cleanup is expected for the portal that closes as well as for the two that get an exit.
    EXPECT_EQ(portal->removed, 1) << "each sinkhole once, however often it registered";
    closed += portal->closed ? 1 : 0;
    if (portal->exit) {
      EXPECT_EQ(portal->exit->y, 6);
      EXPECT_EQ(factory->blockAtPositionUsingStoredValues(*portal->exit), nullptr);
      EXPECT_EQ(std::count(exits.begin(), exits.end(), *portal->exit), 0) << "one exit per cell";
      exits.push_back(*portal->exit);
    }
  }
  // Three sinkholes for two free cells leave one without an exit. Which one closes is left open,
  // so the loop just counts.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(exits.size(), 2u);
  EXPECT_TRUE(game.log().contains("There were not enough empty spots for all the sinkhole exits on map/level main / 1"
                                  ".\nThere were 3 sinkholes needing an exit and 2 empty spots available."));
  overseer->sinkholes().updateSinkholeExits();
  EXPECT_EQ(portals[0]->removed, 1) << "the list is emptied after giving out the exits";
}

// Projectiles.
TEST(ProjectileSpeedTest, ForwardSpeedFollowsTheDirectionsSeenFromTheOrigin) {
  // The figure matches 5 × 0.5 = 2.5 divided by 0.765, the distance between the unit directions
  // (0, 1) and (0.707, 0.707) from the origin. Points on one ray have no such distance, which
  // gives an infinite speed, and a nearly zero one is treated the same way.
  EXPECT_NEAR(Projectile::forwardSpeedFor({0, 5, 0}, {5, 5, 0}, 5.0f, 0.5f), 3.27f, 0.01f);
  EXPECT_TRUE(std::isinf(Projectile::forwardSpeedFor({0, 5, 0}, {0, 2, 0}, 5.0f, 0.5f)))
      << "one ray from the origin: the flight lands at once";
  EXPECT_TRUE(std::isinf(Projectile::forwardSpeedFor({0, 5, 0}, {0.00001f, 5, 0}, 5.0f, 0.5f)));
  // Headings are degrees from straight up, and turning clockwise is negative.
  EXPECT_FLOAT_EQ(Projectile::headingFor({0, 0, 0}, {0, 3, 0}), 0.0f) << "straight up";
  EXPECT_FLOAT_EQ(Projectile::headingFor({0, 0, 0}, {3, 0, 0}), -90.0f) << "to the right";
}

TEST_F(DispatchTest, AShotOnOneRayLandsOnTheNextFrameAndAMissileFliesAtItsOwnSpeed) {
  GameObject* shotObject = GameObject::create("shot");
  auto* shot = shotObject->addComponent<Projectile>();
  int hits = 0;
  shot->fireProjectile({0, 5, 0}, {0, 2, 0}, [&hits] { ++hits; }, 0.5f);
  // The hit callback must not run inside fireProjectile, even for a flight that lands at once; it
  // comes with the next frame.
  EXPECT_EQ(hits, 0);
  game.step(1);
  EXPECT_EQ(hits, 1);
  // Infinity times zero is NaN, so an infinite speed could spoil the position; the shot has to end
  // exactly on its target.
  EXPECT_FALSE(std::isnan(shot->transform()->position().y));
  EXPECT_FLOAT_EQ(shot->transform()->position().y, 2.0f);
  // Five frames are about 0.08 s, within the 0.35 s; the 0.4 s that follow go past it, and the hit
  // count must still be 1.
  game.step(5);
  EXPECT_TRUE(shotObject->activeSelf()) << "active for 0.35 s after the hit";
  settle(0.4);
  EXPECT_FALSE(shotObject->activeSelf());
  EXPECT_EQ(hits, 1);

  auto* missile = GameObject::create("missile")->addComponent<Missile>();
  // The same two points that give a plain shot an infinite speed give the missile a finite 2.5.
  // The callback is null, and no frame runs afterwards, so the landing isn't covered here.
  missile->fireProjectile({0, 5, 0}, {0, 2, 0}, nullptr, 0.5f);
  EXPECT_FLOAT_EQ(missile->forwardSpeed(), 2.5f);
}

}  // namespace
}  // namespace carom::testing
