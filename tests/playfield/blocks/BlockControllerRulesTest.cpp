/*
 * Runs block controllers against a recording world and checks how they react to damage, healing,
 * row moves, captured balls, polymorphs and rotation. The world answers lookups of neighbours from
 * a map of cells and notes what the blocks ask of it, while recording balls and movers take the
 * calls that blocks send to them. Tests place blocks through one helper, which also enters them in
 * that map, and add art or a state machine only where the rule depends on it. Effects that take
 * time are awaited by stepping the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/logging/KDebug.h"
#include "foundation/pools/ObjectFactory.h"
#include "foundation/pools/PoolableObject.h"
#include "levels/themes/TilesetController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockBall.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockMover.h"
#include "playfield/blocks/SecondaryBlockGraphics.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::test {
namespace {

// A board that finds blocks by their stored cell and records replacements.
class BoardWorld : public RecordingBlockWorld {
 public:
  BlockController* blockAtPositionUsingStoredValues(int column, int row) override {
    const auto found = cells.find({column, row});
    return found == cells.end() ? nullptr : found->second;
  }
  // Notes the request and swaps nothing, so the old block stays in place. The angle is checked
  // here because it is not kept in the record.
  void replaceBlock(BlockController& old, BlockType type, BlockTreasureType, float angle, bool) override {
    replaced.push_back({&old, type});
    EXPECT_EQ(angle, 0.0f);
  }
  void explodeBombBall(BlockBall&, BlockController&) override { ++explosions; }
  std::map<std::pair<int, int>, BlockController*> cells;
  int explosions = 0;
  std::vector<std::pair<BlockController*, BlockType>> replaced;
};

// A ball that does one point of damage, can be turned into a bomb ball, and keeps the delays it is
// let go with, so a test sees both how often and how late it was released.
class HeldBall : public BlockBall {
 public:
  int damageAmount() const override { return 1; }
  bool isBombBall() const override { return bomb; }
  void uncapture(float delay, BlockType) override { delays.push_back(delay); }
  bool bomb = false;
  std::vector<float> delays;
};

// A slider or spinner that records what the block tells it.
class RecordingMover : public BlockMover {
 public:
  void pauseMovement(bool pause) override { paused = pause; }
  void rowsDidMove(int direction) override { moves.push_back(direction); }
  bool paused = false;
  std::vector<int> moves;
};

class BlockRulesTest : public ::testing::Test {
 protected:
  BlockRulesTest() { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  ~BlockRulesTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Places a block with 3 hit points. The column is set through the layout and the row is written
  // directly, and both must agree with the key in world.cells, since lookups go by that key. A
  // second block for the same cell takes over the entry, but the first one is not destroyed here.
  BlockController* at(BlockType type, int column, int row) {
    BlockController* block = makeBlock(type, {}, false);
    block->layout()->appearAtColumn(column, false, false);
    block->layout()->rowInPlayfield = row;
    block->setHitPoints(3);
    world.cells[{column, row}] = block;
    return block;
  }

  // Angle art for the given quarter turns only (none at all still counts as turnable art).
  void angleArt(std::vector<float> turns) {
    auto* tiles = GameObject::create("Tilesets")->addComponent<TilesetController>();
    auto tileset = std::make_shared<PlayfieldTileset>();
    TilesetMeta meta;
    meta.blockType = BlockType::angle;
    for (float turn : turns) {
      auto art = std::make_shared<TileArt>(TileArt{"angle" + std::to_string(static_cast<int>(turn)), "<svg/>"});
      (turn == 0     ? meta.svgForRotation0
       : turn == 90  ? meta.svgForRotation90
       : turn == 180 ? meta.svgForRotation180
                     : meta.svgForRotation270) = art;
    }
    tileset->tiles.push_back(meta);
    tileset->bootstrap();
    tileset->tileMap[BlockType::angle].canRotate = true;
    tiles->tilesets = {tileset};
    tiles->currentTileset = tileset;
    tiles->hasBootstrapped = true;
  }

  // Gives the block the authored state machine and records the states it enters.
  void animate(BlockController& block) {
    auto* machine = block.blockVisualsParent->gameObject()->addComponent<Animator>();
    machine->setController(blockController());
    machine->stateEntered().connect([this](int layer, const std::string& state) {
      if (layer == 0) entered.push_back(state);
    });
    block.myBlockAnimator = Ref<BlockAnimator>(block.gameObject()->addComponent<BlockAnimator>());
  }

  TestGame game;
  BoardWorld world;
  std::vector<std::string> entered;
};

TEST_F(BlockRulesTest, AKeyUnlocksTheLocksOfItsOwnRowOnly) {
  BlockController* key = at(BlockType::keyBlock, 0, 3);
  BlockController* lockLeft = at(BlockType::lockBlock, -3, 3);
  BlockController* lockRight = at(BlockType::lockBlock, 3, 3);
  at(BlockType::square, 1, 3);
  at(BlockType::lockBlock, 2, 4);
  // 5 is more than the key's 3 hit points, so this one hit destroys it and the locks in its row
  // are replaced. The lock in row 4 and the square in row 3 must stay out of the record, which
  // lists the left lock first.
  key->damage(5);
  game.step(30);
  ASSERT_EQ(world.destroyed, 1);
  ASSERT_EQ(world.replaced.size(), 2u);
  EXPECT_EQ(world.replaced[0], std::make_pair(lockLeft, BlockType::square));
  EXPECT_EQ(world.replaced[1], std::make_pair(lockRight, BlockType::square));
}

TEST_F(BlockRulesTest, PickupsVanishWhenTheyWouldLeaveTheLastRowOrHaveActed) {
  struct Case {
    BlockType type;
    int row;
    bool acted;
    int vanished;
  };
  const Case cases[] = {{BlockType::giftCrate, 7, false, 1},
                        {BlockType::giftCrate, 5, false, 0},
                        {BlockType::randomizer, 3, true, 1},
                        {BlockType::square, 7, false, 0}};
  for (const Case& c : cases) {
    world.vanished = 0;
    BlockController* block = at(c.type, 0, c.row);
    block->blockEffectWasApplied = c.acted;
    // Row 7 is the last row, so a crate there would leave the board with the coming move, while
    // one in row 5 goes to 6 and stays. The randomizer vanishes in row 3 because it has acted; a
    // square is no pickup and stays even in row 7.
    block->layout()->prepareAdvance();
    EXPECT_EQ(world.vanished, c.vanished) << BlockKinds::memberName(c.type) << " in row " << c.row;
  }
}

TEST_F(BlockRulesTest, HealingWaitsItsTurnThenCountsUpToTheCeiling) {
  BlockController* block = at(BlockType::square, 0, 1);
  block->setHitPoints(498);
  block->healBlock(5, 2.0f, 0.5f);  // the fraction is taken as 1: half a second's wait
  // These frames end before the half second is over, so nothing has been added yet. 498 + 5 would
  // be 503; the count stops at the ceiling of 500, and the frames stepped after that show that it
  // does not go past it.
  game.step(25);
  EXPECT_EQ(block->currentHitPoints, 498);
  ASSERT_TRUE(game.stepUntil([&] { return block->currentHitPoints == 500; }, 120));
  game.step(30);
  EXPECT_EQ(block->currentHitPoints, 500);
  EXPECT_EQ(block->countLabel()->number(), 500);
}

TEST_F(BlockRulesTest, CapturedBallsLeaveWithTheDelayOfHowTheyAreLetGo) {
  struct Case {
    bool destroyed, immediate;
    float low, high;
  };
  // An immediate release has no delay at all; a destroyed block gives a short one, 0.01 to 0.1,
  // and a block that stays gives a longer one, 0.35 to 0.4.
  for (const Case& c :
       {Case{false, true, 0.0f, 0.0f}, Case{true, false, 0.01f, 0.1f}, Case{false, false, 0.35f, 0.4f}}) {
    BlockController* ooze = at(BlockType::ooze, 0, 1);
    auto* ball = GameObject::create("ball")->addComponent<HeldBall>();
    auto* bomb = GameObject::create("bomb")->addComponent<HeldBall>();
    bomb->bomb = true;
    ooze->capturedAnBall(*ball);
    // The bomb comes in by message name and the ball by a direct call, so both ways to the handler
    // are tried. The cast makes the argument a BlockBall pointer, not a HeldBall one.
    ooze->gameObject()->sendMessage("capturedAnBall", static_cast<BlockBall*>(bomb));
    EXPECT_EQ(ooze->capturedBallCount(), 1u) << "bomb balls are never held";
    ooze->uncaptureBalls(c.destroyed, c.immediate);
    ASSERT_EQ(ball->delays.size(), 1u);
    EXPECT_GE(ball->delays[0], c.low);
    EXPECT_LE(ball->delays[0], c.high);
    EXPECT_EQ(ooze->capturedBallCount(), 0u);
  }
}

TEST_F(BlockRulesTest, ABombBallExplodesOnlyWhereTheContactAsksAndDealsNoBallDamage) {
  for (const bool bombDamage : {true, false}) {
    world.explosions = 0;
    BlockController* square = at(BlockType::square, 0, 1);
    auto* bomb = GameObject::create("bomb")->addComponent<HeldBall>();
    bomb->bomb = true;
    // The last argument decides about the explosion. The block keeps its 3 hit points in both
    // cases, though the ball's damageAmount is 1.
    square->childCollision(bomb, true, bombDamage);
    EXPECT_EQ(world.explosions, bombDamage ? 1 : 0) << bombDamage;
    EXPECT_EQ(square->currentHitPoints, 3) << bombDamage;
  }
}

TEST_F(BlockRulesTest, AfterARowMoveTheIdleTellsHowCloseTheBlockStandsToTheCharacter) {
  const std::pair<int, const char*> cases[] = {
      {5, "Block_Idle"}, {6, "Block_Idle_SecondLastRow"}, {7, "Block_Idle_LastRow"}};
  for (const auto& [row, idle] : cases) {
    BlockController* block = at(BlockType::square, 0, row);
    animate(*block);
    game.step();
    // Without this, an idle entered at the start could pass for the one chosen after the move.
    entered.clear();
    block->blockDidAdvance(1);
    game.step(10);
    EXPECT_NE(std::find(entered.begin(), entered.end(), idle), entered.end()) << "row " << row;
  }
}

TEST_F(BlockRulesTest, LettingBallsGoPlaysTheBallDropAndTheIdleReturnsAtItsEnd) {
  BlockController* ooze = at(BlockType::ooze, 0, 1);
  animate(*ooze);
  auto* dropper = GameObject::create("drop", ooze->transform())->addComponent<SimpleAnimator>();
  dropper->duration = 0.2f;
  ooze->wumbleDropper = Ref<SimpleAnimator>(dropper);
  auto* ball = GameObject::create("ball")->addComponent<HeldBall>();
  ooze->capturedAnBall(*ball);
  game.step();
  entered.clear();

  ooze->uncaptureBalls(false, false);
  EXPECT_TRUE(dropper->animationIsPlaying());
  game.step(3);
  EXPECT_TRUE(entered.empty()) << "the idle waits for the drop";
  ASSERT_TRUE(game.stepUntil([&] { return !dropper->animationIsPlaying(); }, 30));
  game.step(2);
  EXPECT_NE(std::find(entered.begin(), entered.end(), "Block_Reset"), entered.end());
}

TEST_F(BlockRulesTest, ThePolymorphEffectComesFromThePoolAndGoesBackOncePlayedBackward) {
  Templates::add("PolymorphEffect", [](GameObject& root) {
    root.addComponent<PoolableObject>();
    GameObject::create("tween", root.transform())->addComponent<SimpleAnimator>()->duration = 0.1f;
  });
  auto* factory = GameObject::create("ObjectFactory")->addComponent<ObjectFactory>();
  GameObject* effectTemplate = instantiate("PolymorphEffect", factory->transform());
  // The template bears the name the controller knows the effect by, and it is inactive so that it
  // does not run as an effect itself. The factory is bootstrapped once the template is in its
  // list.
  effectTemplate->setName(BlockController::kPolymorphEffectName);
  effectTemplate->setActive(false);
  factory->listOfTemplates.emplace_back(effectTemplate);
  factory->bootstrap();
  BlockController* block = at(BlockType::square, 0, 1);
  block->transform()->setPosition({2.55f, 5.1f, 0.0f});

  block->polymorphBlockEffect();
  // The second call comes while the first effect is running. The count of one shows that the first
  // did not stay active beside it.
  block->polymorphBlockEffect();
  EXPECT_EQ(factory->activeObjectsCount(effectTemplate), 1) << "a second effect replaces the first";
  GameObject* effect = block->polymorphTransformEffect.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), block->transform());
  EXPECT_EQ(effect->transform()->position(), block->transform()->position());
  auto* tween = effect->getComponentInChildren<SimpleAnimator>();
  EXPECT_TRUE(tween->animationIsPlaying() && tween->forward);

  block->finishPolymorphBlockEffect();
  EXPECT_TRUE(block->isActivelyPolymorphing) << "until the effect has played backward";
  EXPECT_FALSE(tween->forward);
  ASSERT_TRUE(game.stepUntil([&] { return !block->isActivelyPolymorphing; }, 30));
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(factory->activeObjectsCount(effectTemplate), 0);

  block->polymorphBlockEffect();
  block->resetBlock();
  EXPECT_EQ(factory->activeObjectsCount(effectTemplate), 0) << "a reset takes a running effect back";
  Templates::clear();
}

TEST_F(BlockRulesTest, MoversHoldStillForTheJumpAndFollowTheRowMovesOfMovingKinds) {
  BlockController* ice = at(BlockType::iceLeftRight, 0, 7);
  auto* slider = ice->gameObject()->addComponent<RecordingMover>();
  // prepareAdvance in row 7 pauses the mover; prepareRetreat must lift that pause, or the slider
  // would stay still after going back.
  ice->layout()->prepareAdvance();
  EXPECT_TRUE(slider->paused) << "the last row jumps onto the character";
  ice->layout()->prepareRetreat();
  EXPECT_FALSE(slider->paused);
  ice->blockDidAdvance(1);
  ice->blockDidAdvance(-1);
  EXPECT_EQ(slider->moves, (std::vector<int>{1, -1}));

  // A square is not a moving kind, so the mover on it hears nothing of the row move. A rotating
  // block is one, and must cope with having no mover.
  BlockController* square = at(BlockType::square, 1, 2);
  auto* still = square->gameObject()->addComponent<RecordingMover>();
  square->blockDidAdvance(1);
  EXPECT_TRUE(still->moves.empty());
  at(BlockType::rotating, 2, 2)->blockDidAdvance(1);  // a spinner-less rotating block is left alone
}

TEST_F(BlockRulesTest, TurningStopsWhenTheArtHasNoSpriteForAnyRightAngle) {
  angleArt({});
  BlockController* block = at(BlockType::angle, 0, 1);
  block->setBlockAngle(true, 0.0f, false);
  // With no art for a single right angle, the search for the next one must give up and leave the
  // angle at 0 instead of going round for ever.
  block->moveToNextRotation();
  int lines = 0;
  for (const auto& entry : game.log().entries()) {
    lines += entry.message.find("[BlockController] Block Type angle does not have an SVG set for rotation: ") == 0;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_FLOAT_EQ(block->blockAngle(), 0.0f);
}

TEST_F(BlockRulesTest, TheNextRotationSkipsAnglesWithoutArt) {
  angleArt({0.0f, 90.0f});
  BlockController* block = at(BlockType::angle, 0, 1);
  block->setBlockAngle(false, 90.0f, false);
  EXPECT_FLOAT_EQ(block->blockAngle(), 90.0f);
  // From 90 the search passes 180 and 270, which have no art, and takes the full turn, whose art
  // is that of 0. The angle is kept as 360, not folded back to 0.
  block->moveToNextRotation();
  EXPECT_FLOAT_EQ(block->blockAngle(), 360.0f);
}

TEST_F(BlockRulesTest, TheHeldKindIsDrawnTurnedOnlyAsItsArtAllows) {
  game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 8, .height = 8});
  angleArt({0.0f, 90.0f, 180.0f, 270.0f});
  struct Case {
    BlockType held;
    float angle;
    bool alwaysDefaultRotation;
    float drawnAt;
  };
  // The held angle counts for kinds with turnable art: angle at 90 is drawn at 90, but at 0 when
  // alwaysDefaultRotation is set. rotating is drawn at 45 for the same 90, and square ignores its
  // 180.
  const Case cases[] = {{BlockType::angle, 90.0f, false, 90.0f},
                        {BlockType::angle, 90.0f, true, 0.0f},
                        {BlockType::rotating, 90.0f, false, 45.0f},
                        {BlockType::square, 180.0f, false, 0.0f}};  // no turnable art
  for (const Case& c : cases) {
    BlockController* jelly = at(BlockType::jelly, 0, 1);
    jelly->changeSecondaryType(c.held);
    jelly->secondaryBlockAngle = c.angle;
    auto* renderer = GameObject::create("held", jelly->transform())->addComponent<SpriteRenderer>();
    // The block is off while the component is added, so the renderer and the flag are in place by
    // the time it is switched on.
    jelly->gameObject()->setActive(false);
    auto* graphics = jelly->gameObject()->addComponent<SecondaryBlockGraphics>();
    graphics->secondaryBlockRenderer = Ref<SpriteRenderer>(renderer);
    graphics->alwaysDefaultRotation = c.alwaysDefaultRotation;
    jelly->gameObject()->setActive(true);
    EXPECT_TRUE(renderer->sprite.empty()) << "drawn on the next frame";
    game.step(2);
    EXPECT_FALSE(renderer->sprite.empty()) << BlockKinds::memberName(c.held);
    EXPECT_FLOAT_EQ(renderer->transform()->localRotation(), c.drawnAt) << BlockKinds::memberName(c.held);
    graphics->SetupSecondaryBlockGraphic(BlockType::none, 0.0f);
    EXPECT_TRUE(renderer->sprite.empty());
  }
}

}  // namespace
}  // namespace carom::test
