/*
 * Runs powerups from their use to their effect on a live board: the freeze over two throws, the
 * bomb and mallet through their wait for a launch or a pick, the shuffler along its path. A test
 * awards stock, calls usePowerup, then steps frames or supplies the event that ends the wait, and
 * checks at which moment the stock is paid. The number of rows presented and of blocks destroyed
 * shows what reached the board. Baselines are read after the board has come to rest, so a later
 * difference belongs to the step under test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/InteractionPanelTemplate.h"
#include "ui/controller/ControllerSupportManager.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom::testing {
namespace {

// Blocks of the scene, so a mallet blow takes the block's own damage path to the director.
class PowerupActivationTest : public PowerupTest {
 protected:
  // The tests cast pooled blocks to SceneBlock to reach their controllers and positions, which
  // holds because the factory is given this template.
  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  // Powerups ready in a level of rows of two squares.
  void startWithPowerups(int startRows, int rowAdvance) {
    // The shuffler test calls this twice on one fixture, so the component is added just the first
    // time.
    if (playfield->getComponent<PlayfieldBlockWorld>() == nullptr) playfield->addComponent<PlayfieldBlockWorld>();
    bootPowerups();
    defineLevel(1, 12, startRows, rowAdvance);
    startLevel(1);
  }

  // The id must be a defined one: getPowerup answers null for an unknown id, and this dereferences
  // it unchecked.
  PowerupMeta& powerup(const char* id) { return *powerups->getPowerup(id); }

  // The mallet's pick on the panel: each block offered is recorded and confirmed.
  void showMalletPick(InteractionPanel& panel, std::vector<BlockLayout*>& offered) {
    // The panel keeps a reference to the caller's vector, so the vector must live as long as the
    // panel may call back. The answer of confirmMallet goes back to the panel: false, as for a
    // null layout, leaves the pick open, and true ends it.
    panel.setPanelContext(InteractionPanelContext{&powerup("mallet"), false,
                                                  [&offered, this](BlockLayout* layout) {
                                                    offered.push_back(layout);
                                                    return powerups->confirmMallet(layout);
                                                  },
                                                  [this] { powerups->cancelMallet(); }});
  }

  // The level's squares stand left of the centre; `column` moves the first there.
  SceneBlock* blockInColumn(int column) {
    // Only the layout's column changes, while the object stays where it stands. That is enough for
    // the mallet, which mirrors its flight by the column: 1 gives a flip of -1, 0 gives 1. At
    // least one block must be active.
    auto* block = dynamic_cast<SceneBlock*>(factory->allActiveBlocks().front());
    block->controller()->layout()->columnSpawnedIn = column;
    return block;
  }

  // The half rounds to the nearest frame, so a product a hair under a whole number does not lose
  // one: 0.95 s is 57 frames and 0.1 s is 6.
  void stepSeconds(double seconds) { game.step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The blocks' colliders, for the panel's pick.
  PhysicsSystem& physics = game.game().addSystem<PhysicsSystem>();
};

TEST_F(PowerupActivationTest, FreezeHoldsTheFirstThrowsRowsAndBringsTheSecondsAfterTheGateRises) {
  // The row advance of 2 sets what the second throw owes, hence rows + 2 at the end.
  startWithPowerups(2, 2);
  powerups->awardPowerup("freeze", 2, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("freeze", false));
  EXPECT_EQ(powerup("freeze").currentCount, 1) << "paid at once";
  EXPECT_FALSE(powerups->usePowerup("freeze", false)) << "one freeze at a time";
  EXPECT_EQ(powerup("freeze").currentCount, 1) << "a refused freeze is not paid";
  EXPECT_EQ(powerups->powerupsUsedThisLevel, 1);
  TrafficLightController* light = powerups->activation().trafficLight();
  ASSERT_NE(light, nullptr);
  settle(1.0);
  EXPECT_TRUE(light->orangeLit());

  // Read after the freeze has begun and before the throw, so that any change is the throw's doing.
  const int rows = factory->rowsPresented;
  throwAndReturn();
  EXPECT_EQ(factory->rowsPresented, rows) << "the first throw moves no rows";
  EXPECT_TRUE(light->gateIsDown());
  EXPECT_TRUE(light->redLit());
  EXPECT_TRUE(powerups->isFreezePowerupActive());

  // The watch starts before the second turn, so the event cannot pass unseen.
  NotificationCounter unfreeze;
  unfreeze.watch("UnfreezeBoard");
  // The second throw is played as a bare turn begin and complete instead of throwAndReturn, which
  // leaves the frames after it to be stepped one at a time.
  overseer->turnDidBegin(3);
  overseer->turnDidComplete(0, false);
  // Starting at -1 makes the frame that first shows the event count as 0. Rows arriving in that
  // same frame leave 0, and rows arriving with no event leave -1, so both fail the check for more
  // than 0. The limit of 240 frames, four seconds, ends the loop if no rows come.
  int framesAfterUnfreeze = -1;
  for (int frame = 0; frame < 240 && factory->rowsPresented == rows; ++frame) {
    game.step(1);
    if (unfreeze.count("UnfreezeBoard") > 0) ++framesAfterUnfreeze;
  }
  EXPECT_GT(framesAfterUnfreeze, 0) << "the rows came after the gate rose";
  EXPECT_FALSE(light->gateIsDown());
  settle();
  EXPECT_EQ(factory->rowsPresented, rows + 2) << "the second throw's rows";
  EXPECT_FALSE(powerups->isFreezePowerupActive());
  EXPECT_TRUE(powerups->usePowerup("freeze", false)) << "the freeze can be used again";
}

TEST_F(PowerupActivationTest, AFreezeWhoseNextThrowClearsTheScreenLetsTheRowsCome) {
  startWithPowerups(2, 1);
  powerups->awardPowerup("freeze", 1, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("freeze", false));
  settle(1.0);
  const int rows = factory->rowsPresented;
  // A first throw under the freeze would normally hold the rows. Emptying the board ends the
  // freeze on that throw instead, so rows arrive and the gate does not stay down.
  throwClearingTheBoard();
  settle();
  EXPECT_GT(factory->rowsPresented, rows);
  EXPECT_FALSE(powerups->isFreezePowerupActive());
  EXPECT_FALSE(powerups->activation().trafficLight()->gateIsDown());
}

TEST_F(PowerupActivationTest, ABombIsPaidWhenItLeavesAndNotWhenCancelled) {
  auto* launcher = GameObject::create("characterHolder")->addComponent<BallLauncher>();
  bootDirector();
  startWithPowerups(2, 1);
  powerups->awardPowerup("bomb", 2, "coins", 0);
  ASSERT_TRUE(powerups->canActivatePowerups());
  ASSERT_TRUE(powerups->usePowerup("bomb", false));
  EXPECT_TRUE(powerups->bombIsActive());
  EXPECT_TRUE(launcher->bombMode());
  EXPECT_EQ(powerup("bomb").currentCount, 2) << "nothing is paid before the throw";
  // Cancelling has to undo both sides, the controller's waiting bomb and the launcher's mode. The
  // stock needs no refund, because payment belongs to the launch.
  powerups->cancelPowerup();
  EXPECT_FALSE(powerups->bombIsActive());
  EXPECT_FALSE(launcher->bombMode()) << "the launcher is back to balls";
  EXPECT_EQ(powerup("bomb").currentCount, 2);

  ASSERT_TRUE(powerups->usePowerup("bomb", false));
  const int rows = factory->rowsPresented;
  // Rows are asked for directly while the bomb waits. Settling afterwards gives them time to show
  // if they were not held.
  overseer->turns().deployRows(1);
  settle();
  EXPECT_EQ(factory->rowsPresented, rows) << "a waiting bomb holds the rows back";
  // The launch notice is what pays: the stock goes from 2 to 1, the bomb stops waiting and the use
  // is counted. The test posts it by hand, since no ball is thrown here.
  NotificationServer::instance().postNotification("BombDidLaunch");
  EXPECT_EQ(powerup("bomb").currentCount, 1);
  EXPECT_FALSE(powerups->bombIsActive());
  EXPECT_EQ(powerups->powerupsUsedThisLevel, 1);
  // No bomb is waiting any more, so a further notice finds nothing to pay for.
  NotificationServer::instance().postNotification("BombDidLaunch");
  EXPECT_EQ(powerup("bomb").currentCount, 1) << "one bomb, one payment";
}

TEST_F(PowerupActivationTest, TheMalletStrikesThePickedBlockOneSecondAfterThePick) {
  startWithPowerups(2, 1);
  powerups->awardPowerup("mallet", 2, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  EXPECT_TRUE(powerups->malletIsActive());
  // The refusal must change nothing: the mallet stays ready for another pick and its stock of 2 is
  // untouched.
  EXPECT_FALSE(powerups->confirmMallet(nullptr)) << "a pick of no block is refused";
  EXPECT_TRUE(powerups->malletIsActive());
  EXPECT_EQ(powerup("mallet").currentCount, 2);

  SceneBlock* right = blockInColumn(1);
  BlockController* block = right->controller();
  // Read before the pick, so that the check at 0.95 s can show the block unharmed.
  const int hitPoints = block->currentHitPoints;
  ASSERT_TRUE(powerups->confirmMallet(block->layout()));
  // The mallet is paid at the accepted pick, a second before the blow lands.
  EXPECT_EQ(powerup("mallet").currentCount, 1);
  const SimpleAnimationMalletBlock* track = powerups->activation().malletTrack();
  EXPECT_EQ(track->flip(), -1.0f) << "right of centre the flight is mirrored";
  // With the flight mirrored, the start lies 4 units to the right of the track's own position.
  EXPECT_FLOAT_EQ(track->startPosition().x, track->transform()->position().x + 4.0f);

  // These 57 frames stop short of the blow at 1 s, and the 6 that follow carry the time to 1.05 s,
  // just past it.
  stepSeconds(0.95);
  EXPECT_EQ(block->currentHitPoints, hitPoints) << "the blow has not landed yet";
  EXPECT_FALSE(block->blockIsDying);
  stepSeconds(0.1);
  // A struck block may still be dying or may already have left play, depending on the frame, so
  // either state counts as a hit.
  EXPECT_TRUE(block->blockIsDying || !right->blockIsActive()) << "the blow landed at 1 s";
  settle(2.0);
  EXPECT_EQ(overseer->blocksDestroyedThisLevel(), 1);
  EXPECT_FALSE(powerups->malletIsActive());

  // The second of the two mallets awarded covers the other direction. Column 0 is the centre and
  // is not mirrored, so the flip is 1.
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  SceneBlock* left = blockInColumn(0);
  ASSERT_TRUE(powerups->confirmMallet(left->controller()->layout()));
  EXPECT_EQ(powerups->activation().malletTrack()->flip(), 1.0f) << "the centre and left are struck straight";
}

TEST_F(PowerupActivationTest, AMalletOnTheLastBlockOnScreenBringsTheNextRowsOnce) {
  startWithPowerups(1, 1);
  powerups->awardPowerup("mallet", 1, "coins", 0);
  std::vector<PooledBlock*> blocks = factory->allActiveBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  // One row holds two blocks. The first is reported destroyed without a throw, which leaves a
  // single block on screen for the mallet.
  overseer->blockWasDestroyed(*blocks[0]);
  settle(1.0);
  const int rows = factory->rowsPresented;
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  ASSERT_TRUE(powerups->confirmMallet(dynamic_cast<SceneBlock*>(blocks[1])->controller()->layout()));
  settle();
  // The row advance is 1, so rows brought a second time would show as rows + 2.
  EXPECT_EQ(factory->rowsPresented, rows + 1) << "the cleared screen brings its rows without a throw, once";
  EXPECT_FALSE(powerups->malletIsActive());
  EXPECT_FALSE(overseer->levelIsComplete);
}

TEST_F(PowerupActivationTest, TheInstructionsPanelPicksTheTappedBlockOnceAndANearMissIsRefused) {
  startWithPowerups(2, 1);
  powerups->awardPowerup("mallet", 1, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  auto* panel = GameObject::create("InteractionPanel")->addComponent<InteractionPanel>();
  std::vector<BlockLayout*> offered;
  showMalletPick(*panel, offered);
  EXPECT_TRUE(panel->catchesTaps());
  game.step(2);
  // A miss still reaches the handler, with a null layout. confirmMallet refuses it, which is why
  // the same showing can take the next tap.
  panel->interactionAtWorldPoint({0.0f, -30.0f});
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered.front(), nullptr) << "a tap off the board offers no block";
  EXPECT_TRUE(powerups->malletIsActive());

  auto* target = dynamic_cast<SceneBlock*>(factory->allActiveBlocks().front());
  const Vector3 at = target->worldPosition();
  panel->interactionAtWorldPoint({at.x, at.y});
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered.back(), target->controller()->layout());
  EXPECT_EQ(powerup("mallet").currentCount, 0);
  // The accepted pick ended the showing, so the same point no longer reaches the handler and the
  // count stays at 2.
  panel->interactionAtWorldPoint({at.x, at.y});
  EXPECT_EQ(offered.size(), 2u) << "one pick per showing";
}

// With a game controller the reticle starts mid-board, steps one cell per push and no faster than
// its delay, stops at the board's edges, and the fire button picks the block under it.
TEST_F(PowerupActivationTest, AGameControllerStepsTheReticleToABlockAndTheFireButtonPicksIt) {
  startWithPowerups(2, 1);
  ControllerInput& controllers = game.game().addSystem<ControllerSystem>().input();
  GameObject::create("ControllerSupport")->addComponent<ControllerSupportManager>();
  const int pad = controllers.attachVirtualController("Pad", ControllerStyle::Xbox360);
  powerups->awardPowerup("mallet", 1, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  InteractionPanelTemplate::registerAll();
  auto* panel = instantiate(InteractionPanel::kPanelName)->getComponent<InteractionPanel>();
  std::vector<BlockLayout*> offered;
  showMalletPick(*panel, offered);
  // No menu moves this panel, so the test makes the two move-in calls itself, in the order a move
  // has them.
  panel->panelWillMoveIn();
  panel->panelDidMoveIn();
  game.step(2);
  EXPECT_EQ(panel->shownReticle(), nullptr) << "no reticle while the player taps";

  using Cell = ControllerTargetReticle::Cell;
  // Leans the stick for the given frames, then centres it and runs 12 more, so that one push is
  // over before the next begins.
  auto hold = [&](float x, float y, int frames) {
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
    game.step(frames);
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    game.step(12);
  };
  auto at = [&] { return std::pair{panel->reticle().cell().column, panel->reticle().cell().row}; };
  // A lean of 0.2 is enough to show that a controller is in use but not to step. The reticle
  // therefore appears at its starting cell, column 0 and half the rows down.
  hold(0.0f, 0.2f, 3);
  ASSERT_NE(panel->shownReticle(), nullptr) << "the stick brings the reticle up";
  EXPECT_EQ(at(), (std::pair{0, factory->rowsInPlayfield / 2})) << "a lean inside the dead zone steps nowhere";
  // A positive y leans the stick down, and rows count downwards, so the row grows by one. Four
  // frames are too few for a second step.
  hold(0.0f, 1.0f, 4);
  EXPECT_EQ(at(), (std::pair{0, factory->rowsInPlayfield / 2 + 1})) << "one step per delay";
  // Columns count from the centre, so the leftmost is -(columnCount - 1) / 2. The position check
  // below expects three block sizes left of zero, which fits seven columns: -(7 - 1) / 2 = -3.
  hold(-1.0f, -1.0f, 120);
  EXPECT_EQ(at(), (std::pair{-(factory->columnCount - 1) / 2, 0})) << "held, it stops at the top-left cell";
  const Vector3 placed = panel->shownReticle()->transform()->position();
  EXPECT_NEAR(placed.x, factory->zeroPosition.x - factory->blockSize * 3, 1e-4);
  EXPECT_NEAR(placed.y, factory->zeroPosition.y, 1e-4);

  auto* target = dynamic_cast<SceneBlock*>(factory->allActiveBlocks().front());
  const Vector3 block = target->worldPosition();
  // This inverts the placement checked above: the distance from the zero position in block sizes,
  // with y subtracted the other way round because rows count downwards. Rounding keeps a quotient
  // such as 2.9999 in cell 3, where a plain cast would give 2.
  const Cell wanted{static_cast<int>(std::lround((block.x - factory->zeroPosition.x) / factory->blockSize)),
                    static_cast<int>(std::lround((factory->zeroPosition.y - block.y) / factory->blockSize))};
  // Pushes toward the wanted cell and reads the cell again after each push, on both axes at once
  // where both differ. Twenty tries bound the walk, and the assertion after it reports a reticle
  // that did not arrive.
  for (int tries = 0; tries < 20 && at() != std::pair{wanted.column, wanted.row}; ++tries) {
    const Cell now = panel->reticle().cell();
    hold(now.column < wanted.column ? 1.0f : now.column > wanted.column ? -1.0f : 0.0f,
         now.row < wanted.row ? 1.0f : now.row > wanted.row ? -1.0f : 0.0f, 2);
  }
  ASSERT_EQ(at(), (std::pair{wanted.column, wanted.row}));
  // Press and release get a frame each, so the button is seen going down and coming up. Exactly
  // one block may be offered.
  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  game.step();
  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  game.step();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered.front(), target->controller()->layout());
  EXPECT_EQ(powerup("mallet").currentCount, 0);
  EXPECT_EQ(panel->shownReticle(), nullptr) << "the pick puts the reticle away";
}

TEST_F(PowerupActivationTest, AMalletBlowSparesABlockWhoseObjectNowHoldsAnotherPlacement) {
  startWithPowerups(2, 1);
  powerups->awardPowerup("mallet", 1, "coins", 0);
  ASSERT_TRUE(powerups->usePowerup("mallet", false));
  SceneBlock* target = blockInColumn(-1);
  BlockController* block = target->controller();
  const int hitPoints = block->currentHitPoints;
  ASSERT_TRUE(powerups->confirmMallet(block->layout()));
  // The pooled object reset for a later row before the blow lands.
  block->resetBlock();
  // The old hit points are put back, so they cannot tell the two placements apart. A blow that
  // landed would lower them.
  block->currentHitPoints = hitPoints;
  settle(2.0);
  EXPECT_EQ(block->currentHitPoints, hitPoints);
  EXPECT_EQ(overseer->blocksDestroyedThisLevel(), 0);
}

TEST_F(PowerupActivationTest, AThrownBombBlastsTheBlocksInItsSquareOnceEachAfterAMoment) {
  startWithPowerups(2, 1);
  auto* thrower = GameObject::create("characterHolder")->addComponent<BombThrower>();
  auto* bomb = GameObject::create("bomb")->addComponent<Physics2DBall>();
  // The rows' squares stand two columns apart; the bomb lands between the two of the left column.
  std::vector<SceneBlock*> left, right;
  // The line at x = -5 runs between the two columns. The size checks below stop the test if the
  // level's layout no longer puts two blocks on either side.
  for (PooledBlock* pooled : factory->allActiveBlocks()) {
    auto* block = dynamic_cast<SceneBlock*>(pooled);
    (block->worldPosition().x < -5.0f ? left : right).push_back(block);
  }
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);
  Transform* impact = GameObject::create("impact")->transform();
  // The midpoint is equally far from both left blocks, so the square has to take in both or
  // neither.
  impact->setPosition((left[0]->worldPosition() + left[1]->worldPosition()) * 0.5f);
  NotificationCounter bombed;
  bombed.watch("BlockDestroyedByBomb");
  // The explosion is called directly with a ball and an impact point, so no flight or collision is
  // needed.
  thrower->explodeBombBall(bomb, impact);
  stepSeconds(0.1);
  EXPECT_EQ(overseer->blocksDestroyedThisLevel(), 0) << "the blast comes a moment later";
  settle(2.0);
  EXPECT_EQ(bombed.count("BlockDestroyedByBomb"), 2) << "each block in the square once";
  for (SceneBlock* block : right) EXPECT_TRUE(block->blockIsActive()) << "outside the square";
}

TEST_F(PowerupActivationTest, TheShufflerShufflesOnceAtEachPointOfItsPath) {
  const SeedGuard seed(4141);
  std::vector<int> shuffles;
  // Rows hold two squares, so 2 rows make 4 blocks and 4 rows make 8.
  for (const int startRows : {2, 4}) {
    startWithPowerups(startRows, 1);
    int count = 0;
    // A shuffle is counted by the sound the factory asks for, which leaves the order of the blocks
    // out of the test.
    factory->playSoundEvent = [&count](std::string_view key) {
      if (key == "EVENT_Powerup_Shuffler_Shuffle") ++count;
    };
    powerups->awardPowerup("shuffler", 1, "coins", 0);
    NotificationCounter done;
    done.watch("ShufflePowerupAnimationComplete");
    ASSERT_TRUE(powerups->usePowerup("shuffler", false));
    EXPECT_EQ(powerup("shuffler").currentCount, 0) << "paid at once";
    settle();
    EXPECT_EQ(done.count("ShufflePowerupAnimationComplete"), 1);
    shuffles.push_back(count);
    // The handler refers to count, which ends with this pass of the loop, so it is removed before
    // a later sound could reach it.
    factory->playSoundEvent = nullptr;
  }
  EXPECT_EQ(shuffles, (std::vector<int>{1, 3})) << "4 blocks take the single point, 8 the whole path";
}

}  // namespace
}  // namespace carom::testing
