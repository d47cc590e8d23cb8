/*
 * Tests portals made of two blocks, a sinkhole entrance and its one-hit exit, on a board with
 * physics, pooled blocks and the director. An exit comes either from the overseer, followed by the
 * turn notification, or straight from setExitBlock(). After that a ball that triggers the entrance
 * is moved to the exit and uses up one of sixteen passes for the turn. Notifications refill the
 * passes, hide the connecting line or close the portal. Blocks go back to the pool in the course
 * of play, so tests step the game before they check that one is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "playfield/balls/BallTemplate.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "playfield/sinkholes/ConnectSinkholesWithLine.h"
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"
#include "playfield/sinkholes/SinkholeExitCollisionDelegate.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "tests/playfield/director/ServiceRecorders.h"

namespace carom::testing {
namespace {

// Sinkholes among the scene's blocks on a board with physics and the director, in a level whose
// own rows are taken away.
class SinkholeTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    PlayfieldPhysics::applyLayers(game.game().addSystem<PhysicsSystem>().layers());
    playfield->addComponent<PlayfieldBlockWorld>();
    soundSlot = PlayfieldSound::install(sound);
    defineLevel(1, 10, 1, 1);
    startLevel(1);
    // Emptying the board frees the cells for place() and makes later counts of active blocks cover
    // only what a test put there.
    for (PooledBlock* block : factory->allActiveBlocks()) factory->returnToPool(block, false);
  }
  void TearDown() override {
    soundSlot.reset();
    DirectorTest::TearDown();
  }

  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  BlockController* place(BlockType type, int column, int row) {
    // The factory takes the row before the column, the reverse of this helper's own order.
    PooledBlock* block = factory->instantInsertBlockAt(type, 1, row, column, false);
    // The unchecked cast holds only because makeBlockTemplate() gives the factory a scene block
    // template. With another template it would be undefined behaviour.
    return static_cast<SceneBlock*>(block)->controller();
  }

  // The delegate sits on the block's collider object, not on the block itself, so layerOf() reads
  // the layer of that collider object.
  static SinkholeCollisionDelegate* portalOf(const BlockController* sinkhole) {
    return sinkhole->colliderObject->getComponent<SinkholeCollisionDelegate>();
  }

  // The director's part after a row move: the sinkhole gets a free cell, then the turn completes.
  void openExits(BlockController* sinkhole) {
    // Registration comes first because the update hands out exits to sinkholes the overseer knows.
    // The final step lets work left for the next frame finish before a test looks.
    overseer->registerSinkhole(*sinkhole);
    overseer->sinkholes().updateSinkholeExits();
    NotificationServer::instance().postNotification("turnDidComplete");
    game.step();
  }

  int layerOf(const SinkholeCollisionDelegate* portal) const { return portal->gameObject()->layer(); }

  RecordingSound sound;
  SlotHandle soundSlot;
};

TEST_F(SinkholeTest, AnEntranceGetsAOneHitExitInAFreeCellAndShowsItselfOpenWithTheLine) {
  BlockController* sinkhole = place(BlockType::sinkHole, 0, 2);
  SinkholeCollisionDelegate* portal = portalOf(sinkhole);
  ASSERT_NE(portal, nullptr);
  // A new entrance is on the open layer before it has an exit, so the layer alone does not tell
  // whether a ball has somewhere to go.
  EXPECT_EQ(layerOf(portal), PlayfieldPhysics::kSinkholeOpenLayer);
  openExits(sinkhole);
  BlockController* exit = portal->exitBlock();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->blockType, BlockType::sinkHoleExit);
  EXPECT_EQ(exit->currentHitPoints, 1);
  // The link runs both ways: the portal knows its exit, and the exit's delegate knows the
  // entrance, which destroyEntrance() needs.
  EXPECT_EQ(exit->colliderObject->getComponent<SinkholeExitCollisionDelegate>()->entranceBlock.get(), sinkhole);
  EXPECT_EQ(layerOf(portal), PlayfieldPhysics::kSinkholeOpenLayer);
  EXPECT_TRUE(portal->activatedSinkHole);
  EXPECT_EQ(portal->hitsLeftThisTurn, 16);
  ASSERT_TRUE(portal->blockConnector);
  EXPECT_TRUE(portal->blockConnector->line->enabled());
  // This 16 counts points along the drawn curve, not passes.
  EXPECT_EQ(portal->blockConnector->line->positionCount(), 16);

  NotificationServer::instance().postNotification("TurnThrowComplete");
  EXPECT_FALSE(portal->blockConnector->line->enabled()) << "the line goes when the throw completes";
}

TEST_F(SinkholeTest, TheSixteenthPassStillTeleportsThenTheExitVanishesAndTheSeventeenthPassesThrough) {
  BlockController* sinkhole = place(BlockType::sinkHole, 0, 2);
  SinkholeCollisionDelegate* portal = portalOf(sinkhole);
  openExits(sinkhole);
  BlockController* exit = portal->exitBlock();
  ASSERT_NE(exit, nullptr);
  // Both places are copied before the loop, because the portal drops its exit at the sixteenth
  // pass and could not be asked for the position afterwards.
  const Vector3 exitAt = exit->transform()->position();
  const Vector3 entranceAt = sinkhole->transform()->position();
  Physics2DBall* ball = BallTemplate::build(entranceAt);
  ball->gameObject()->setActive(true);
  Collider2D* ballCollider = ball->gameObject()->getComponent<Collider2D>();
  for (int pass = 1; pass <= 17; ++pass) {
    // The body is put back on the entrance and the trigger handler is called by hand, with no
    // physics step between, so one round of the loop is exactly one pass.
    ball->body()->setPosition(entranceAt.xy());
    portal->handleTrigger(ballCollider);
    const Vector2 now = ball->transform()->position().xy();
    if (pass <= 16) {
      EXPECT_NEAR(now.x, exitAt.x, 1e-5f) << pass;
      EXPECT_NEAR(now.y, exitAt.y, 1e-5f) << pass;
    } else {
      EXPECT_NEAR(now.y, entranceAt.y, 1e-5f) << "the closed entrance lets the ball through";
    }
    // After pass 15 the exit is still set. Pass 16 moves the ball and then clears the exit, and
    // pass 17 finds none, so the ball stays where it was.
    EXPECT_EQ(portal->exitBlock() != nullptr, pass < 16) << pass;
  }
  game.step();
  EXPECT_FALSE(exit->gameObject()->activeSelf()) << "the exit went back to its pool";
  EXPECT_EQ(layerOf(portal), PlayfieldPhysics::kSinkholeClosedLayer);
  EXPECT_FALSE(portal->activatedSinkHole);
  // Seventeen calls but sixteen sounds: the pass through the closed entrance is silent.
  EXPECT_EQ(std::count(sound.sounds.begin(), sound.sounds.end(), "EVENT_Block_Hit_sinkHole"), 16);
  EXPECT_EQ(sinkhole->currentHitPoints, 1) << "passing balls do not wear a sinkhole down";

  NotificationServer::instance().postNotification("turnDidComplete");
  EXPECT_EQ(portal->hitsLeftThisTurn, 16) << "the next turn refills the passes";
}

TEST_F(SinkholeTest, ABallFlyingIntoAnOpenEntranceLeavesFromItsExitAtItsOwnSpeed) {
  BlockController* sinkhole = place(BlockType::sinkHole, 0, 4);
  SinkholeCollisionDelegate* portal = portalOf(sinkhole);
  // The exit is placed by hand so that its cell is known. Column -3 lies left of x = -5, the line
  // the wait below looks for.
  portal->setExitBlock(*factory, {-3, 1});
  BlockController* exit = portal->exitBlock();
  ASSERT_NE(exit, nullptr);
  const Vector3 entranceAt = sinkhole->transform()->position();
  Physics2DBall* ball = BallTemplate::build(entranceAt - Vector3{0.0f, 5.0f, 0.0f});
  ball->launchFrom(entranceAt - Vector3{0.0f, 5.0f, 0.0f}, {0.0f, 1.0f}, 20.0f, nullptr);
  // The ball is launched straight up below column 0, so its x can fall under -5 only by way of the
  // portal.
  ASSERT_TRUE(game.stepUntil([&] { return ball->transform()->position().x < -5.0f; }, 60));
  EXPECT_NEAR(ball->transform()->position().x, exit->transform()->position().x, 1e-4f);
  // Only the position changes in the portal. The launch velocity of 20 upward and 0 sideways must
  // come out as it went in.
  EXPECT_NEAR(ball->body()->velocity().y, 20.0f, 0.01f);
  EXPECT_NEAR(ball->body()->velocity().x, 0.0f, 0.01f);
  // One crossing costs one pass, 16 - 1 = 15, so the trigger must not fire twice for the same
  // flight.
  EXPECT_EQ(portal->hitsLeftThisTurn, 15);
}

TEST_F(SinkholeTest, AMalletOnTheExitMakesTheEntranceVanishAndTheEntranceTakesItsExitWithIt) {
  BlockController* sinkhole = place(BlockType::sinkHole, 1, 3);
  SinkholeCollisionDelegate* portal = portalOf(sinkhole);
  openExits(sinkhole);
  BlockController* exit = portal->exitBlock();
  ASSERT_NE(exit, nullptr);
  // Called on the exit's side, this removes the entrance, and the entrance in turn removes its
  // exit. The step that follows lets both removals finish.
  exit->colliderObject->getComponent<SinkholeExitCollisionDelegate>()->destroyEntrance();
  game.step();
  EXPECT_FALSE(sinkhole->gameObject()->activeSelf());
  EXPECT_FALSE(exit->gameObject()->activeSelf());
  // Zero is a fair expectation because SetUp() cleared the level's own rows.
  EXPECT_EQ(factory->allActiveBlocks().size(), 0u);
}

TEST_F(SinkholeTest, ALevelContinuedClosesThePortal) {
  BlockController* sinkhole = place(BlockType::sinkHole, -1, 2);
  SinkholeCollisionDelegate* portal = portalOf(sinkhole);
  openExits(sinkhole);
  ASSERT_NE(portal->exitBlock(), nullptr);
  // The checks follow without a game step, so the portal has to close while the notification is
  // being posted, even though it still has passes left.
  NotificationServer::instance().postNotification("LevelDidContinue");
  EXPECT_EQ(portal->exitBlock(), nullptr);
  EXPECT_FALSE(portal->activatedSinkHole);
  EXPECT_EQ(layerOf(portal), PlayfieldPhysics::kSinkholeClosedLayer);
}

// The curve's control points by where the exit stands beside the entrance.
TEST_F(SinkholeTest, TheLineLoopsBesideAVerticalNeighbourArchesOverASideNeighbourAndIsPlainOtherwise) {
  constexpr float k = ConnectSinkholesWithLine::kAdjacentOffset;
  // The last three fields are what a case adds to the plain curve: sideways to the x of both inner
  // points, lift1 to the y of the first and lift2 to the y of the second. Rows count downward, so
  // an exit in row 4 is below an entrance in row 3. In the last case the blocks are two columns
  // apart, so they are no neighbours and nothing is added.
  const struct {
    Vector2i entrance, exit;
    float sideways, lift1, lift2;
  } cases[] = {
      {{2, 3}, {2, 4}, -k, k, -k},  // below, right of centre: loops left
      {{0, 3}, {0, 4}, k, k, -k},   // below, at the centre: loops right
      {{0, 4}, {0, 3}, k, -k, k},   // above
      {{1, 3}, {2, 3}, 0.0f, k, k},
      {{-2, 3}, {0, 3}, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    BlockController* sinkhole = place(BlockType::sinkHole, c.entrance.x, c.entrance.y);
    BlockController* exit = place(BlockType::sinkHoleExit, c.exit.x, c.exit.y);
    ConnectSinkholesWithLine& line = *portalOf(sinkhole)->blockConnector;
    line.generateLine(*exit);
    const Vector3 p0 = sinkhole->transform()->position();
    const Vector3 p3 = exit->transform()->position();
    // The plain inner points sit this far in height from their own ends. With heights of 10 and 6
    // and a midpoint divisor of 2, dy is 2 and both points lie at 8 before any lift. In a shared
    // row dy is 0 and only the lift remains.
    const float dy = (p0.y - p3.y) / line.offsetMidpoint;
    EXPECT_NEAR(line.pos[1].x, p0.x + c.sideways, 1e-4f) << c.entrance.x << "," << c.entrance.y;
    EXPECT_NEAR(line.pos[2].x, p3.x + c.sideways, 1e-4f);
    EXPECT_NEAR(line.pos[1].y, p0.y - dy + c.lift1, 1e-4f) << c.entrance.x << "," << c.entrance.y;
    EXPECT_NEAR(line.pos[2].y, p3.y + dy + c.lift2, 1e-4f);
    ASSERT_EQ(line.line->positionCount(), 16);
    // The curve has to begin at the entrance and end at the exit, whatever the inner points do.
    EXPECT_NEAR(line.line->positions.front().y, p0.y, 1e-4f);
    EXPECT_NEAR(line.line->positions.back().x, p3.x, 1e-4f);
    // Later cases use the same cells again: column 0, rows 3 and 4, come back with the roles
    // swapped. Both blocks therefore leave before the next round.
    factory->returnToPool(factory->blockAtPositionUsingStoredValues(c.exit.x, c.exit.y), false);
    factory->returnToPool(factory->blockAtPositionUsingStoredValues(c.entrance.x, c.entrance.y), false);
  }
}

}  // namespace
}  // namespace carom::testing
