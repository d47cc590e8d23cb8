/*
 * Checks how a block keeps its hit points, takes damage, dies, goes back to its pool and sets up
 * its colliders. A test builds a block with makeBlock, acts on it, then reads the block's own
 * fields and what the RecordingBlockWorld was told. The plain tests call the block directly, while
 * those on BlockHitScene add a physics system and throw balls, so damage arrives through contacts.
 * Configuration and the random generator are global state, so tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "platform/core/Objects.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/blocks/BlockBall.h"
#include "playfield/blocks/BlockColliders.h"
#include "playfield/blocks/BlockContactRelay.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"

namespace carom::test {
namespace {

class TestBall : public BlockBall {
 public:
  // With the world's multiplier at 2 a hit costs 6 points and takes 10 to 4; at the default of 1
  // it leaves 7.
  int damageAmount() const override { return 3; }
};

// A collision behaviour whose contacts the test makes.
class TouchingBehaviour : public CollisionDelegate {
 public:
  // Passes null as the first argument, so no TestBall supplies its 3 points; the gift crate test
  // expects a hit of 1 from such a contact.
  void touch() { callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs); }
};

class BlockControllerTest : public ::testing::Test {
 protected:
  // Members are built before a constructor body runs, so game and world already exist here. The
  // controller is a singleton that outlives the fixture, hence the clearing before a test body
  // starts.
  BlockControllerTest() { EnvironmentController::instance().clearCache(); }
  TestGame game;
  // Declared after game, so it is built second and destroyed first.
  RecordingBlockWorld world;
};

TEST_F(BlockControllerTest, HitPointsStayWithinOneAndTheCeiling) {
  struct Case {
    int given;
    int stored;
  };
  // Zero and negative values rise to 1, 10000 falls to the ceiling of 500, and 37 passes
  // unchanged. The first call on a fresh block stores the same clamped value as current and
  // starting points.
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{10000, 500}, Case{37, 37}}) {
    BlockController* block = makeBlock(BlockType::square);
    block->setHitPoints(c.given);
    EXPECT_EQ(block->currentHitPoints, c.stored) << c.given;
    EXPECT_EQ(block->startingHitPoints, c.stored) << c.given;
  }
}

TEST_F(BlockControllerTest, TheConfiguredCeilingApplies) {
  EnvironmentController::instance().addEnvironmentVariables({{"block hp upper limit", "40"}});
  BlockController* block = makeBlock(BlockType::square);
  block->setHitPoints(100);
  EXPECT_EQ(block->currentHitPoints, 40);
  // Puts the ceiling back to 500, which other tests here count on. The check above is an EXPECT,
  // so a failure there still lets this line run.
  EnvironmentController::instance().addEnvironmentVariables({{"block hp upper limit", "500"}});
}

// The first setHitPoints on sliding ice clamps the value and then adds a random extra of up to one
// less than that value: 10 gives 10 to 19, and 400 gives 400 to 799. Because the extra comes after
// the clamp, the result may pass the ceiling of 500.
TEST_F(BlockControllerTest, SlidingIceDrawsExtraStartingPointsAfterTheClamp) {
  struct Case {
    int given, low, high;
  };
  bool aboveTheCeiling = false;
  // Fixed seeds make the draws repeatable, and twenty of them give the range checks more than one
  // lucky value to look at.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    KuldraRandom::Init(seed);
    for (const Case& c : {Case{10, 10, 19}, Case{400, 400, 799}}) {
      BlockController* ice = makeBlock(BlockType::iceLeftRight);
      ice->setHitPoints(c.given);
      EXPECT_GE(ice->currentHitPoints, c.low) << "seed " << seed;
      EXPECT_LE(ice->currentHitPoints, c.high) << "seed " << seed;
      EXPECT_EQ(ice->startingHitPoints, ice->currentHitPoints) << "seed " << seed;
      // One draw from 400 may well stay at or under 500, so the flag gathers over the seeds and is
      // checked once after the loop.
      aboveTheCeiling |= ice->currentHitPoints > 500;
      const int starting = ice->startingHitPoints;
      // A second call draws no extra: 900 is cut to 500, and the starting points keep the value of
      // the first call.
      ice->setHitPoints(900);
      EXPECT_EQ(ice->currentHitPoints, 500) << "later calls clamp again";
      EXPECT_EQ(ice->startingHitPoints, starting);
    }
  }
  KuldraRandom::Clear();
  EXPECT_TRUE(aboveTheCeiling);
}

TEST_F(BlockControllerTest, DamageIsMultipliedOnlyByAPositiveMultiplier) {
  struct Case {
    int multiplier;
    int left;
  };
  // A multiplier of 2 takes 3 * 2 = 6 from 10 and leaves 4. With 0 or -1 the plain 3 is taken and
  // 7 is left, so a multiplier that is not positive neither cancels damage nor heals.
  for (const Case& c : {Case{2, 4}, Case{0, 7}, Case{-1, 7}}) {
    world.multiplier = c.multiplier;
    BlockController* block = makeBlock(BlockType::square);
    block->setHitPoints(10);
    block->damage(3);
    EXPECT_EQ(block->currentHitPoints, c.left) << c.multiplier;
    EXPECT_EQ(block->countLabel()->number(), c.left);
  }
}

// The lock still stores the 5 points it is given, but damage leaves them alone, reports no hit to
// the world and creates no label.
TEST_F(BlockControllerTest, ABlockThatTakesNoDamageShowsNoLabel) {
  BlockController* lock = makeBlock(BlockType::lockBlock);
  lock->setHitPoints(5);
  lock->damage(9);
  EXPECT_EQ(lock->currentHitPoints, 5);
  EXPECT_EQ(lock->countLabel(), nullptr);
  EXPECT_TRUE(world.hits.empty());
}

TEST_F(BlockControllerTest, ABlockWithoutDeathAnimationIsReportedDestroyedOnce) {
  // Set before the block is made and damaged, so that the message expected at the end gets through
  // to the log.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  BlockController* block = makeBlock(BlockType::square, {}, false);
  block->setHitPoints(2);
  // The first 5 already exceeds the 2 points. The two later calls still count as hits, giving
  // three, but must not report the destruction again. No frame is stepped, so without an animation
  // the report comes from within damage itself.
  for (int i = 0; i < 3; ++i) block->damage(5);
  EXPECT_EQ(world.hits.size(), 3u);
  EXPECT_EQ(world.destroyed, 1);
  EXPECT_TRUE(game.log().contains("[BlockController] Block is missing scale on death animation: block"));
}

TEST_F(BlockControllerTest, ResetReadiesTheBlockForItsPool) {
  BlockController* block = makeBlock(BlockType::square, {}, false);
  block->setHitPoints(4);
  block->damage(9);
  // The reset is sent by method name through the game object, so renaming resetBlock on the
  // receiving side would compile and still break this path.
  block->gameObject()->sendMessage("resetBlock");
  EXPECT_FALSE(block->gameObject()->activeSelf());
  EXPECT_EQ(block->currentHitPoints, BlockController::kUnsetHitPoints);
  EXPECT_FALSE(block->blockIsDying);
  // A reset leaves the object inactive, so whoever takes it from the pool has to activate it. The
  // next setHitPoints then counts as a first call and starting points become 8 instead of staying
  // at the earlier 4.
  block->gameObject()->setActive(true);
  block->setHitPoints(8);
  EXPECT_EQ(block->startingHitPoints, 8);
}

TEST_F(BlockControllerTest, CollidersFollowTheKind) {
  struct Case {
    BlockType type;
    bool trigger;
    int layer;
    int armour;
  };
  const Case cases[] = {
      {BlockType::square, false, PlayfieldPhysics::kBlockLayer, 0},
      {BlockType::giftCrate, true, PlayfieldPhysics::kPassThroughLayer, 0},
      {BlockType::direction, true, PlayfieldPhysics::kPassThroughLayer, 0},
      {BlockType::sinkHole, true, PlayfieldPhysics::kSinkholeOpenLayer, 0},
      {BlockType::armouredSquareTwoSides, false, PlayfieldPhysics::kBlockLayer, 2},
      {BlockType::unbreakable, false, PlayfieldPhysics::kBlockLayer, 4},
  };
  for (const Case& c : cases) {
    BlockController* block = makeBlock(c.type);
    Collider2D* main = block->colliderObject->getComponent<Collider2D>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->isTrigger(), c.trigger) << BlockKinds::memberName(c.type);
    EXPECT_EQ(block->colliderObject->layer(), c.layer) << BlockKinds::memberName(c.type);
    // The main collider counts as one, and armour adds its own: two-sided armour gives 1 + 2 = 3,
    // an unbreakable block 1 + 4 = 5.
    EXPECT_EQ(block->colliderObject->getComponentsInChildren<Collider2D>().size(), 1u + c.armour)
        << BlockKinds::memberName(c.type);
    EXPECT_TRUE(block->supportsType(c.type) && !block->supportsType(BlockType::hermit))
        << BlockKinds::memberName(c.type);
  }
}

TEST_F(BlockControllerTest, ACollisionBehaviourOnTheColliderPartReportsItsContactsToTheBlock) {
  TouchingBehaviour* behaviour = nullptr;
  // makeBlock runs this callback before setBlockType, so the behaviour is already on the collider
  // part when the block takes its kind. The block then adds no BlockContactRelay, which would
  // report the same contact a second time.
  BlockController* crate = makeBlock(BlockType::giftCrate, {}, true, [&](GameObject& collider) {
    behaviour = collider.addComponent<TouchingBehaviour>();
    behaviour->blockType = BlockType::giftCrate;
  });
  EXPECT_EQ(crate->colliderObject->getComponent<BlockContactRelay>(), nullptr) << "one report per contact";
  EXPECT_TRUE(crate->supportsType(BlockType::giftCrate));
  EXPECT_FALSE(crate->supportsType(BlockType::square));
  crate->setHitPoints(2);
  behaviour->touch();
  EXPECT_EQ(world.hits, std::vector<int>{1});
  // Falling switches the behaviour's collisions off, and resetCollider must switch them on again
  // or a reused block would ignore contacts.
  crate->setToFall();
  EXPECT_TRUE(behaviour->ignoreCollisions);
  crate->resetCollider();
  EXPECT_FALSE(behaviour->ignoreCollisions);
}

TEST_F(BlockControllerTest, ATreasureCarrierShowsItsOwnArtWhateverKindItsBehaviourServes) {
  // Added before the block is made, because the art is looked up in this system's image library.
  // The tiny headless surface is enough, as no pixels are read.
  auto& render = game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 8, .height = 8});
  BlockController* block = makeBlock(BlockType::square, {}, true, [](GameObject& collider) {
    collider.addComponent<CollisionDelegate>()->blockType = BlockType::square;
  });
  block->setTreasure(BlockTreasureType::extra_life);
  EXPECT_EQ(block->blockType, BlockType::giftCrate);
  const auto* sprite = block->blockVisualsParent->gameObject()->getComponent<SpriteRenderer>();
  // Without this check a missing image would compare null with null below and the test could pass
  // with no art at all.
  ASSERT_NE(render.vectorImages().find("block_giftcrate"), nullptr);
  EXPECT_EQ(sprite->sprite.vector, render.vectorImages().find("block_giftcrate"));
}

// A ball thrown at a block in a real physics scene.
class BlockHitScene : public BlockControllerTest {
 protected:
  BlockHitScene() : physics(game.game().addSystem<PhysicsSystem>()) {
    PlayfieldPhysics::applyLayers(physics.layers());
    // The payload is a std::any; the pointer form of any_cast gives null for another type, so such
    // a notification is skipped instead of throwing. The watcher and the posted list are members
    // with initialisers, so they are ready before this body registers the action.
    NotificationServer::instance().addObserver(watcher, "BlockWasHit",
                                               NotificationServer::Action([this](const std::any& p) {
                                                 if (auto* const* b = std::any_cast<BlockController*>(&p))
                                                   posted.push_back(*b);
                                               }));
  }

  // From below, or from above when `down`.
  Rigidbody2D* throwBall(bool down = false) {
    GameObject* object = GameObject::create("ball");
    object->setLayer(PlayfieldPhysics::kBallLayer);
    // Six units from the origin at 25 units a second, without gravity, the ball would cover the
    // distance in 0.24 seconds, well inside the step limits the tests use.
    object->transform()->setPosition({0.0f, down ? 6.0f : -6.0f, 0.0f});
    auto* body = object->addComponent<Rigidbody2D>();
    body->setGravityScale(0.0f);
    object->addComponent<CircleCollider2D>(PlayfieldPhysics::kBallRadius)
        ->setSharedMaterial({PlayfieldPhysics::kBallBounciness, PlayfieldPhysics::kBallFriction});
    object->addComponent<TestBall>();
    body->setVelocity({0.0f, down ? -25.0f : 25.0f});
    return body;
  }

  PhysicsSystem& physics;
  GameObject* watcher = GameObject::create("watcher");
  std::vector<BlockController*> posted;
};

TEST_F(BlockHitScene, ABallHitLosesTheMultipliedPointsAndTheLastHitDestroysOnce) {
  world.multiplier = 2;
  BlockController* block = makeBlock(BlockType::square, {0.0f, 0.0f, 0.0f});
  block->setHitPoints(10);
  throwBall();
  ASSERT_TRUE(game.stepUntil([&] { return !posted.empty(); }, 120));
  EXPECT_EQ(block->currentHitPoints, 4);
  EXPECT_EQ(posted.front(), block);
  // The world is told the multiplied amount, 3 * 2 = 6, not the ball's own 3.
  EXPECT_EQ(world.hits.front(), 6);

  // Another 6 points exceed the 4 that remain, so this hit starts the death animation, and the
  // destruction is reported when that ends.
  throwBall();
  ASSERT_TRUE(game.stepUntil([&] { return posted.size() == 2; }, 120));
  EXPECT_TRUE(block->blockIsDying);
  EXPECT_EQ(world.destroyed, 0) << "destroyed when its death animation ends";
  // Damage during the death animation must not lead to a second report; the thirty steps further
  // down give a late one time to show.
  block->damage(1);
  ASSERT_TRUE(game.stepUntil([&] { return world.destroyed > 0; }, 60));
  EXPECT_NEAR(block->blockVisualsParent->localScale().x, 0.0f, 1e-3f);
  game.step(30);
  EXPECT_EQ(world.destroyed, 1);
}

TEST_F(BlockHitScene, ABallStrikingArmourBouncesOffWithoutDamage) {
  struct Case {
    BlockType type;
    bool fromAbove;
    int left;  // after one ball
  };
  // One-sided armour guards the top: a ball from above leaves 10 points, one from below takes 3
  // and leaves 7.
  const Case cases[] = {{BlockType::armouredSquareTwoSides, false, 10}, {BlockType::armouredSquareTwoSides, true, 10},
                        {BlockType::armouredSquareOneSide, true, 10},   {BlockType::armouredSquareOneSide, false, 7},
                        {BlockType::square, false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BlockKinds::memberName(c.type) + (c.fromAbove ? " from above" : " from below"));
    BlockController* block = makeBlock(c.type, {0.0f, 0.0f, 0.0f});
    block->setHitPoints(10);
    Rigidbody2D* thrown = throwBall(c.fromAbove);
    game.step(40);
    // A ball thrown down must end up moving up, and the reverse, so the sign of the velocity has
    // to equal fromAbove.
    EXPECT_EQ(thrown->velocity().y > 0.0f, c.fromAbove) << "the ball is sent back";
    EXPECT_EQ(block->currentHitPoints, c.left);
    // Block and balls are removed at once, so the next case has nothing left at the origin or in
    // flight to disturb it.
    destroyImmediate(block->gameObject());
    for (BlockBall* ball : findObjectsOfType<BlockBall>()) destroyImmediate(ball->gameObject());
  }
}

}  // namespace
}  // namespace carom::test
