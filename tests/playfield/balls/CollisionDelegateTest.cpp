/*
 * Checks how each collision behaviour turns a ball's contact into calls on its block, and how it
 * changes the ball's flight, the artwork or the sounds. Some tests let physics produce the
 * contact, where timing matters; others hand one over directly, so that the number and order of
 * hits are exact. The test block records the calls and flags it receives. Notifications such as
 * the end of a turn reset counters and start the visual changes, so tests set the row or hit limit
 * before posting them.
 */
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/SvgDocument.h"
#include "playfield/balls/BlobCollisionDelegate.h"
#include "playfield/balls/CollisionDelegateDelegate.h"
#include "playfield/balls/DirectionCollisionDelegate.h"
#include "playfield/balls/PowerupCollisionDelegate.h"
#include "playfield/balls/RandomizerCollisionDelegate.h"
#include "playfield/balls/ShelledCollisionDelegate.h"
#include "tests/playfield/balls/BallField.h"

namespace carom::test {
namespace {

class CollisionDelegateTest : public BallField {
 protected:
  // A contact of the ball with the behaviour, as the engine would hand it over.
  static Collision2D contactWith(Physics2DBall* ball, CollisionDelegate* delegate) {
    // Built from the two colliders without a physics step, so the ball need not be anywhere near
    // the block.
    return Collision2D(delegate->gameObject()->getComponent<Collider2D>(),
                       ball->gameObject()->getComponent<CircleCollider2D>(), {}, nullptr);
  }
  // Triggers are handed the ball's collider alone, not a whole contact.
  static Collider2D* colliderOf(Physics2DBall* ball) { return ball->gameObject()->getComponent<CircleCollider2D>(); }
};

TEST_F(CollisionDelegateTest, ABallRestingOnABlockIsHandedOverEveryHalfSecondAndReturnedAtTheTenthRepeat) {
  TestBlock* target = block({0.0f, 0.0f}, {4.0f, 1.0f});
  Physics2DBall* ball = launchedBall({0.0f, 5.0f}, {0.0f, 1.0f});
  // Paused, the ball keeps still; gravity lays it on the block's top face.
  NotificationServer::instance().postNotification("GameplayShouldPause", true);
  // The block's top face is at 0.5, half its height of 1. Adding the ball's radius and a gap of
  // 0.01 leaves the ball just above it, so that the contact begins by falling.
  ball->body()->setPosition({0.0f, 0.5f + PlayfieldPhysics::kBallRadius + 0.01f});
  ball->body()->setGravityScale(1.0f);
  ASSERT_TRUE(test.stepUntil([&] { return target->calls > 0; }, 30));
  const double began = Time::time();
  ASSERT_TRUE(test.stepUntil([&] { return Time::time() - began >= 4.4; }, 600));
  // The contact itself makes one call, and the repeats at about 0, 0.5 and so on up to 4.0 seconds
  // make nine more: 1 + 9 = 10.
  EXPECT_EQ(target->calls, 10);
  EXPECT_EQ(director.rogues, 0);
  ASSERT_TRUE(test.stepUntil([&] { return director.rogues > 0; }, 30));
  // Ten repeats have nine gaps of half a second between them, hence 4.5 seconds. The tolerance
  // allows for time moving in whole steps.
  EXPECT_NEAR(Time::time() - began, 4.5, 0.03);
  EXPECT_EQ(target->calls, 11);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

TEST_F(CollisionDelegateTest, AContactThatEndsAndBeginsAgainCountsItsRepeatsFromZero) {
  TestBlock* target = block({0.0f, 0.0f}, {4.0f, 1.0f});
  Physics2DBall* ball = launchedBall({0.0f, 5.0f}, {0.0f, 1.0f});
  NotificationServer::instance().postNotification("GameplayShouldPause", true);
  const Vector2 resting{0.0f, 0.5f + PlayfieldPhysics::kBallRadius + 0.01f};
  ball->body()->setPosition(resting);
  ball->body()->setGravityScale(1.0f);
  ASSERT_TRUE(test.stepUntil([&] { return target->calls > 0; }, 30));
  // Collects several repeats first. If they carried over into the next contact, the ball would be
  // returned before the 4.4 seconds measured below.
  test.step(120);
  ASSERT_GT(target->calls, 4);

  // Lifted off and laid down again: a new contact.
  ball->body()->setPosition({0.0f, 3.0f});
  ball->body()->setVelocity({0.0f, 0.0f});
  // This step must run while the ball is away. With both moves made between two steps, physics
  // would not notice that the contact had ended.
  test.step();
  ball->body()->setPosition(resting);
  ball->body()->setVelocity({0.0f, 0.0f});
  // Calls from the first contact stay in the total, so the second one is counted from this mark.
  const int before = target->calls;
  ASSERT_TRUE(test.stepUntil([&] { return target->calls > before; }, 30));
  const double began = Time::time();
  ASSERT_TRUE(test.stepUntil([&] { return Time::time() - began >= 4.4; }, 600));
  EXPECT_EQ(target->calls - before, 10);
  EXPECT_EQ(director.rogues, 0);
}

TEST_F(CollisionDelegateTest, AnOozeHoldsTheFirstAndThirdBallOfATurnButNeverASuperBall) {
  TestBlock* ooze = block<BlobCollisionDelegate>({0.0f, 5.0f});
  auto* blob = delegateOf<BlobCollisionDelegate>(ooze);
  blob->blockType = BlockType::ooze;
  std::vector<bool> held;
  for (int i = 0; i < 4; ++i) {
    // A new ball each time, since a captured one would be ignored on its next contact.
    Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
    const Collision2D contact = contactWith(ball, blob);
    EXPECT_TRUE(blob->handleCollision(&contact));
    held.push_back(ball->ballWasCaptured());
  }
  // The count within the turn decides: balls 1 and 3 are held, balls 2 and 4 bounce off.
  EXPECT_EQ(held, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(ooze->calls, 4) << "captured or not, the block takes the hit";

  // This is the fifth contact of the turn, where the pattern would hold a standard ball, so the
  // refusal comes from the ball's type.
  Physics2DBall* superBall = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f}, BallType::super);
  const Collision2D contact = contactWith(superBall, blob);
  blob->handleCollision(&contact);
  EXPECT_FALSE(superBall->ballWasCaptured());

  // The end of a turn sets the count back to zero, so the next turn's first ball can be held
  // again.
  NotificationServer::instance().postNotification("turnDidComplete");
  EXPECT_EQ(blob->ballCollisionsThisTurn(), 0);
}

TEST_F(CollisionDelegateTest, ACapturedBallIsIgnoredByEveryBehaviour) {
  TestBlock* plain = block({0.0f, 5.0f});
  auto* delegate = delegateOf<CollisionDelegate>(plain);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ball->captured({0.0f, 5.0f, 0.0f}, BlockType::square);
  const Collision2D contact = contactWith(ball, delegate);
  EXPECT_FALSE(delegate->handleCollision(&contact));
  delegate->ignoreCollisions = true;
  // With the flag set, the answer must come before the contact is looked at, which is why a null
  // contact is enough here.
  EXPECT_FALSE(delegate->handleCollision(nullptr));
  EXPECT_EQ(plain->calls, 0);
}

TEST_F(CollisionDelegateTest, AShellIsCoveredOnEvenRowsWhereBallsDoNoDamage) {
  TestBlock* shell = block<ShelledCollisionDelegate>({0.0f, 5.0f});
  auto* delegate = delegateOf<ShelledCollisionDelegate>(shell);
  int row = 4;
  // The callback refers to the local variable, so assigning to row moves the shell without setting
  // it up again.
  delegate->rowInPlayfield = [&row] { return row; };
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  const Collision2D contact = contactWith(ball, delegate);
  delegate->handleCollision(&contact);
  row = 5;
  delegate->handleCollision(&contact);
  // Row 4 blocks ball damage and row 5 lets it through, while bombs count in both cases. The block
  // is called both times; only the flags differ.
  EXPECT_EQ(shell->ballDamageFlags, (std::vector<bool>{false, true}));
  EXPECT_EQ(shell->bombDamageFlags, (std::vector<bool>{true, true}));
  EXPECT_EQ(soundCount("EVENT_Block_Hit_shelled"), 1);
  EXPECT_EQ(soundCount("EVENT_Block_Hit_shelled_open"), 1);
  // Two hits, but just the one on the open shell costs a hit point.
  EXPECT_EQ(shell->hitPoints, 1000 - 1);
}

TEST_F(CollisionDelegateTest, AShellComesOutAfterAnAdvanceAndHidesAgainAfterTheNext) {
  TestBlock* shell = block<ShelledCollisionDelegate>({0.0f, 5.0f});
  auto* delegate = delegateOf<ShelledCollisionDelegate>(shell);
  auto* art = delegate->gameObject()->addComponent<SpriteRenderer>();
  GameObject* limbs = GameObject::create("limbs", delegate->transform());
  // Parts and artwork are assigned by hand after the behaviour exists, so it has to be woken again
  // to take them up.
  delegate->bodyParts = limbs;
  delegate->uncoveredSVG = Sprite::fromBitmap("open-shell.png");
  int row = 4;
  delegate->rowInPlayfield = [&row] { return row; };
  // The pool wakes the block with its parts wired.
  shell->gameObject()->setActive(false);
  shell->gameObject()->setActive(true);
  // Row 4 is even, so the shell starts covered: limbs hidden and sheen on.
  test.step(2);
  EXPECT_FALSE(limbs->activeSelf());
  EXPECT_FLOAT_EQ(art->material().getFloat("_SheenStrength", -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(art->material().getFloat("_SheenSpeed", -1.0f), 90.0f);

  // The row has to change before the notification, because the shell decides whether to open when
  // it hears of the advance.
  row = 5;
  NotificationServer::instance().postNotification("turnDidComplete");
  test.step(6);
  EXPECT_TRUE(limbs->activeSelf()) << "the animal is out";
  EXPECT_EQ(art->sprite.bitmapPath, "open-shell.png");
  EXPECT_FLOAT_EQ(art->material().getFloat("_SheenStrength", -1.0f), 0.0f);

  row = 6;
  NotificationServer::instance().postNotification("rowsRetreatingComplete");
  // Checked without a step in between: hiding the limbs at once would cut off the closing
  // animation. They go once it has played.
  EXPECT_TRUE(limbs->activeSelf()) << "the limbs show while it hides";
  test.step(8);
  EXPECT_FALSE(limbs->activeSelf());
  EXPECT_NE(art->sprite.bitmapPath, "open-shell.png");
  EXPECT_FLOAT_EQ(art->material().getFloat("_SheenStrength", -1.0f), 0.25f);
}

TEST_F(CollisionDelegateTest, ASpentArrowFadesToAQuarterAndLightsUpAtTheNextTurn) {
  TestBlock* arrow = block<DirectionCollisionDelegate>({0.0f, 5.0f}, {2.45f, 2.45f}, true);
  auto* delegate = delegateOf<DirectionCollisionDelegate>(arrow);
  auto* art = delegate->gameObject()->addComponent<SpriteRenderer>();
  delegate->hitsPerTurnBeforeDeactivate = 2;
  // Ending a turn here loads the new limit of 2 as the hits left; setting the field alone would
  // not refill the current turn.
  NotificationServer::instance().postNotification("turnDidComplete");
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {1.0f, 0.0f});  // flies clear of the arrow
  delegate->handleTrigger(colliderOf(ball));
  // The second pass uses up the limit and starts the fade.
  delegate->handleTrigger(colliderOf(ball));
  test.step(12);
  // Read after 12 steps because the fade takes time. The arrow also shrinks to 0.9 of its size and
  // regains both at the next turn.
  EXPECT_FLOAT_EQ(art->material().getFloat("_Alpha", -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(art->transform()->localScale().x, 0.9f);
  NotificationServer::instance().postNotification("turnDidComplete");
  test.step(12);
  EXPECT_FLOAT_EQ(art->material().getFloat("_Alpha", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(art->transform()->localScale().x, 1.0f);
}

TEST_F(CollisionDelegateTest, AnArrowBendsTheFlightOnlyAtExactAnglesAndDimsAfterItsHits) {
  TestBlock* arrow = block<DirectionCollisionDelegate>({0.0f, 5.0f}, {2.45f, 2.45f}, true);
  auto* delegate = delegateOf<DirectionCollisionDelegate>(arrow);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  // Flying level means that any vertical speed seen later was given by the arrow.
  ball->body()->setVelocity({25.0f, 0.0f});

  delegate->transform()->setRotation(45.0f);
  delegate->handleTrigger(colliderOf(ball));
  EXPECT_NEAR(ball->body()->velocity().y, 0.0f, 1e-4f) << "45 degrees counts the hit, leaves the flight";
  EXPECT_EQ(arrow->calls, 1);

  delegate->transform()->setRotation(0.0f);
  delegate->handleTrigger(colliderOf(ball));
  EXPECT_GT(ball->body()->velocity().y, 0.0f) << "an arrow pointing up bends the ball upward";
  // The arrow changes the direction and keeps the speed: 25 before and 25 after.
  EXPECT_NEAR(ball->body()->velocity().magnitude(), 25.0f, 0.01f);

  // Two passes are already made, so i from 2 to 19 adds 18 and brings the total to 20.
  for (int i = 2; i < 20; ++i) delegate->handleTrigger(colliderOf(ball));
  EXPECT_EQ(arrow->calls, 20);
  EXPECT_TRUE(delegate->deactivated()) << "the twentieth pass still counts, then the arrow dims";
  // A pass over a dimmed arrow does not reach the block, so the count stays at 20.
  delegate->handleTrigger(colliderOf(ball));
  EXPECT_EQ(arrow->calls, 20);

  NotificationServer::instance().postNotification("turnDidComplete");
  EXPECT_FALSE(delegate->deactivated());
  EXPECT_EQ(delegate->hitsLeftThisTurn(), 20);
}

TEST_F(CollisionDelegateTest, ARandomizerScattersTheBallWithoutDamagingTheBlock) {
  TestBlock* randomizer = block<RandomizerCollisionDelegate>({0.0f, 5.0f}, {2.45f, 2.45f}, true);
  auto* delegate = delegateOf<RandomizerCollisionDelegate>(randomizer);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  delegate->handleTrigger(colliderOf(ball));
  EXPECT_EQ(randomizer->randomized, std::vector<Physics2DBall*>{ball});
  // The block hears of the pass in a call that carries no ball, and its hit points stay whole.
  EXPECT_EQ(randomizer->callsWithoutBall, 1);
  EXPECT_EQ(randomizer->hitPoints, 1000);
  EXPECT_EQ(soundCount("EVENT_Block_Hit_randomizer"), 1);
}

TEST_F(CollisionDelegateTest, APlusOneBlockPowersEachPassingBallWithoutTakingDamage) {
  TestBlock* plusOne = block<PowerupCollisionDelegate>({0.0f, 5.0f}, {2.45f, 2.45f}, true);
  auto* delegate = delegateOf<PowerupCollisionDelegate>(plusOne);
  int poweredUp = 0;
  // The observer is tied to a game object, so the test creates one just to listen.
  NotificationServer::instance().addObserver(GameObject::create("watcher"), "wumbleBallPoweredUp",
                                             NotificationServer::SimpleAction([&poweredUp] { ++poweredUp; }));
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  const int damage = ball->damageAmount();
  delegate->handleTrigger(colliderOf(ball));
  // The same ball passes twice: each pass adds 1 damage and plays the sound, but the announcement
  // comes once.
  delegate->handleTrigger(colliderOf(ball));
  EXPECT_EQ(ball->damageAmount(), damage + 2);
  EXPECT_EQ(poweredUp, 1) << "only the ball's first powerup is announced";
  EXPECT_EQ(plusOne->callsWithoutBall, 2);
  EXPECT_EQ(plusOne->hitPoints, 1000);
  EXPECT_EQ(soundCount("EVENT_Block_Hit_plusOnePowerup"), 2);
}

TEST_F(CollisionDelegateTest, AKindsColourListLeavesOutItsOutlineAndWhiteAndIsSharedForGood) {
  const auto art = [](const char* fills) {
    return SvgDocument::fromText("art", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">") +
                                            fills + "</svg>");
  };
  // Outline #b13b4c (the cull colour), pure white, two colours, one repeated.
  const auto first = art(R"(<rect fill="#b13b4c" width="1" height="1"/><rect fill="#ffffff" width="1" height="1"/>)"
                         R"(<rect fill="#3366cc" width="1" height="1"/><rect fill="#3366cc" width="1" height="1"/>)"
                         R"(<rect fill="#22aa44" width="1" height="1"/>)");
  // Has a single colour that is absent from the first graphic, so a list built from it would be
  // easy to tell apart.
  const auto later = art(R"(<rect fill="#ff8800" width="1" height="1"/>)");
  // Every call makes a new block and behaviour of the same kind, so whatever the two results share
  // is held per kind and not per block.
  const auto colourListOf = [this](const SvgDocument* graphic) {
    TestBlock* theBlock = block({0.0f, 5.0f});
    auto* delegate = delegateOf<CollisionDelegate>(theBlock);
    delegate->blockType = BlockType::pinata;
    delegate->cullColor = Rgba{0xb1 / 255.0f, 0x3b / 255.0f, 0x4c / 255.0f, 1.0f};
    delegate->gameObject()->addComponent<SpriteRenderer>()->sprite = Sprite::fromVector(graphic);
    return delegate->getBlockColors();
  };
  const std::vector<Rgba> colours = colourListOf(first.get());
  // Of five shapes, the outline and the white one drop out and the repeated blue counts once,
  // leaving blue and green in order of appearance.
  ASSERT_EQ(colours.size(), 2u);
  // 0xcc is 204, and 204 / 255 = 0.8.
  EXPECT_NEAR(colours[0].b, 0.8f, 1e-3f);
  EXPECT_NEAR(colours[1].g, 0xaa / 255.0f, 1e-3f);
  // The later graphic has one colour, yet two come back. The list outlives the block that made it,
  // so another test using this kind would meet it too.
  const std::vector<Rgba> shared = colourListOf(later.get());
  ASSERT_EQ(shared.size(), 2u) << "the first block of a kind fixes the list";
  EXPECT_NEAR(shared[0].b, 0.8f, 1e-3f);
}

TEST_F(CollisionDelegateTest, APartBelowTheBehaviourHandsItsContactsUpWithoutTheStuckTimer) {
  // The block stands aside at x = 6, so the ball flying straight up can meet only the part.
  TestBlock* theBlock = block({6.0f, 5.0f});
  auto* delegate = delegateOf<CollisionDelegate>(theBlock);
  GameObject* part = GameObject::create("part", delegate->transform());
  // This sets a world position, placing the part in the ball's path although its parent is
  // elsewhere.
  part->transform()->setPosition({0.0f, 5.0f, 0.0f});
  part->setLayer(PlayfieldPhysics::kBlockLayer);
  part->addComponent<BoxCollider2D>(Vector2{2.45f, 2.45f});
  part->addComponent<CollisionDelegateDelegate>();
  launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  ASSERT_TRUE(test.stepUntil([&] { return theBlock->calls > 0; }, 60));
  EXPECT_EQ(theBlock->calls, 1);
  test.step(60);
  // A contact passed up from a part counts as a hit but never feeds the repeat counter that sends
  // a resting ball home.
  EXPECT_EQ(delegate->collisionStayCount(), 0);
}

TEST_F(CollisionDelegateTest, ARandomizerSwapsBackToItsOwnMaterialOverHalfASecond) {
  TestBlock* randomizer = block<RandomizerCollisionDelegate>({0.0f, 5.0f}, {2.45f, 2.45f}, true);
  auto* delegate = delegateOf<RandomizerCollisionDelegate>(randomizer);
  auto* art = delegate->gameObject()->addComponent<SpriteRenderer>();
  auto own = std::make_shared<Material>("block");
  delegate->randomizerMaterial = std::make_shared<Material>("randomizer");
  // The third argument is the material to return to after a swap; the callback does nothing
  // because no hit occurs here.
  delegate->Setup([](Physics2DBall*, bool, bool) {}, nullptr, own);
  EXPECT_EQ(art->sharedMaterial(), own);
  // The swap is started by method name, so renaming the method means changing this string as well.
  delegate->gameObject()->sendMessage("swapMaterialForward");
  EXPECT_EQ(art->sharedMaterial()->name(), "randomizer");
  EXPECT_FLOAT_EQ(art->material().getFloat("_Strength", -1.0f), 1.0f);
  delegate->gameObject()->sendMessage("swapMaterialBack");
  // 15 steps land inside the half-second blend, where the strength must lie strictly between 1 and
  // 0.
  test.step(15);
  const float midway = art->material().getFloat("_Strength", -1.0f);
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  test.step(30);
  // The block's own material returns by the end of the blend, with the strength at zero so that no
  // trace of the effect remains.
  EXPECT_EQ(art->sharedMaterial()->name(), "block");
  EXPECT_FLOAT_EQ(art->material().getFloat("_Strength", -1.0f), 0.0f);
}

}  // namespace
}  // namespace carom::test
