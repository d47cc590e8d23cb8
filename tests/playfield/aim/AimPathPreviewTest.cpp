/*
 * Checks the aim preview, a chain of path nodes in which each one casts a ball-sized circle and
 * the next starts where that cast ended. Aiming sets the launcher's angle, shows the arrow and
 * steps a frame, which recomputes the nodes; the tests then read their contacts, lines and the
 * shot record. Blocks, walls and sinkholes are placed before aiming so the casts can meet them.
 * The final test launches real balls and compares their first bounce with the predicted contact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Objects.h"
#include "platform/render/LineRenderer.h"
#include "playfield/aim/AimPathTemplate.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/balls/CollisionBehaviours.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom::test {
namespace {

// Angles turn counter-clockwise from straight up: 0 gives (0, 1) and 35 gives about (-0.57, 0.82),
// so positive angles lean left.
Vector2 upOf(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {-std::sin(radians), std::cos(radians)};
}

// The playfield of the ball tests with the game's aim path preview under its launcher.
class AimPathPreviewTest : public BallField {
 protected:
  AimPathPreviewTest() : pointer(AimPathTemplate::build(*launcher, kBottom, nullptr)) {
    // The chain is flattened in path order, so nodes[0] is the segment at the launcher and nodes[i
    // + 1] begins where nodes[i] ends.
    for (BallPathNode* node = pointer->megascopeRootNode.get(); node != nullptr; node = node->nextNode.get())
      nodes.push_back(node);
  }

  // The launcher faces the angle and the preview shows and follows it for a frame.
  // As a drag does, frame after frame.
  void aim(float degrees) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(launcher->setArrowLaunchAngle(degrees));
    launcher->showArrow();
    test.step();
    launcher->showArrow();
  }

  // A block with its authored state machine, counting its tickles.
  BlockController* tickled(BlockType type, Vector3 at, int& tickles) {
    // Only a sinkhole gets its collision behaviour here, which a test needs to find the delegate
    // that holds the exit.
    BlockController* block = makeBlock(type, at, true, [type](GameObject& collider) {
      if (type == BlockType::sinkHole) attachCollisionBehaviour(collider, type);
    });
    auto* machine = block->blockVisualsParent->gameObject()->addComponent<Animator>();
    machine->setController(blockController());
    // The handler holds a reference to the caller's counter, so the counter must live as long as
    // the machine can enter states.
    machine->stateEntered().connect([&tickles](int, const std::string& state) { tickles += state == "Block_Tickle"; });
    block->myBlockAnimator = block->gameObject()->addComponent<BlockAnimator>();
    return block;
  }

  static bool shown(const BallPathNode* node) { return node->theLine->enabled() && node->updateDisplay; }

  RecordingBlockWorld world;
  DottedArrowPointer* pointer;
  std::vector<BallPathNode*> nodes;
};

TEST_F(AimPathPreviewTest, TheArrowheadStandsJustPastTheContactAndTheDotsTileByTheLineWidth) {
  // A shelf whose contact lies 10 units above the launcher.
  wall("shelf", {{-3.0f, 0.35f}, {3.0f, 0.35f}});
  // The width has to be set before aiming, as the tiling is worked out from it when the line is
  // updated.
  nodes[0]->theLine->widthMultiplier = 0.5f;
  aim(0.0f);
  BallPathNode& root = *nodes[0];
  const Vector2 p = root.forwardTangent->position().xy();
  const Vector2 c = root.hit().centroid;
  ASSERT_NEAR((c - p).magnitude(), 10.0f, 0.02f);
  const Vector2 u = (c - p).normalized();
  // The head stands one per cent past the contact, 10.1 for a distance of 10, and the line ends at
  // 98 per cent of that, about 9.9. The node's own distance stays the plain 10.
  const float d = (c - p).magnitude() * 1.01f;
  EXPECT_NEAR(root.arrowHead->position().x, (p + u * d).x, 1e-5f);
  EXPECT_NEAR(root.arrowHead->position().y, (p + u * d).y, 1e-5f);
  ASSERT_EQ(root.theLine->positionCount(), 2);
  EXPECT_NEAR(root.theLine->positions[1].y, (p + u * (d * 0.98f)).y, 1e-5f);
  EXPECT_EQ(root.currentLineMaterial->getVector(LineRenderer::kTiling)[0], 20.0f) << "floor(10.1 / 0.5)";
  EXPECT_NEAR(root.nodeDistance(), 10.0f, 0.02f);
}

TEST_F(AimPathPreviewTest, OnlyTheFirstSegmentShowsWithoutBounceVisionThoughEveryOneIsRecomputed) {
  for (const bool bounceVision : {false, true}) {
    director.bounceVision = bounceVision;
    // Hiding the arrow first makes each pass start afresh under its own bounce vision setting.
    launcher->clearArrow();
    aim(35.0f);
    const RaycastHit2D wallHit = nodes[0]->hit();
    ASSERT_NE(wallHit.collider, nullptr);
    EXPECT_EQ(wallHit.collider->gameObject()->name(), "left wall");
    EXPECT_TRUE(shown(nodes[0]));
    EXPECT_EQ(shown(nodes[1]), bounceVision);
    // The second segment leaves the wall it met, reflected, and does not meet it again at once.
    EXPECT_NEAR(nodes[1]->forwardTangent->position().x, wallHit.centroid.x, 1e-4f);
    // A vertical wall reverses only the sideways part of the direction, so up.x goes from about
    // -0.57 to 0.57. This is checked in both passes, since a hidden segment is still computed.
    EXPECT_NEAR(nodes[1]->myTransform()->up().x, -upOf(35.0f).x, 1e-4f);
    EXPECT_GT(nodes[1]->nodeDistance(), 1.0f);
    EXPECT_NE(nodes[1]->hit().collider, wallHit.collider);
    EXPECT_EQ(nodes[0]->currentLineMaterial->name(), bounceVision ? "AimLineBounceVision" : "AimLine");
  }
}

TEST_F(AimPathPreviewTest, AFloorContactEndsThePathAndTheShotRecordStopsThere) {
  director.bounceVision = true;
  BlockController* block = makeBlock(BlockType::square, {0.0f, 0.0f, 0.0f});
  block->setHitPoints(7);
  aim(0.0f);
  ASSERT_NE(nodes[0]->hit().collider, nullptr);
  EXPECT_EQ(BlockController::findBlockController(nodes[0]->hit().collider->gameObject()), block);
  EXPECT_TRUE(nodes[0]->doesNodeHitBlock(BlockType::square));
  EXPECT_FALSE(nodes[0]->doesNodeHitBlock(BlockType::ooze));
  // The path meets the block's underside head-on and comes straight back down, so the second
  // segment ends on the floor.
  EXPECT_EQ(nodes[1]->hit().collider->gameObject()->name(), "lowerEdge");
  EXPECT_FALSE(nodes[1]->doesNodeHitBlock(BlockType::none)) << "a floor contact is never a block's";
  EXPECT_TRUE(shown(nodes[1]));
  for (std::size_t i = 2; i < nodes.size(); ++i) EXPECT_FALSE(shown(nodes[i])) << i;

  const AutotestDragInfo shot = pointer->dragInfoForShot();
  EXPECT_EQ(shot.launchAngle, 0.0f);
  // The floor contact is not recorded as a bounce, and its segment adds nothing to the distance,
  // which equals that of the first node alone. The seven points are the block's hit points.
  ASSERT_EQ(shot.bounces.size(), 1u);
  EXPECT_EQ(shot.bounces[0].hitPosition, AutotestBounceHitPosition::blockBottom);
  EXPECT_EQ(shot.bounces[0].hitBlock.get(), block);
  EXPECT_EQ(shot.points(), 7);
  EXPECT_NEAR(shot.distance(), nodes[0]->nodeDistance(), 1e-5f);

  launcher->clearArrow();
  for (const BallPathNode* node : nodes) EXPECT_FALSE(shown(node));
}

TEST_F(AimPathPreviewTest, APathIntoASinkholeGoesOnFromItsExitAndWithoutOneReflects) {
  director.bounceVision = true;
  int tickles = 0;
  BlockController* sinkhole = tickled(BlockType::sinkHole, {0.0f, 0.0f, 0.0f}, tickles);
  BlockController* exit = makeBlock(BlockType::sinkHoleExit, {-5.1f, 5.1f, 0.0f});
  auto* portal = sinkhole->colliderObject->getComponent<SinkholeCollisionDelegate>();
  ASSERT_NE(portal, nullptr);
  portal->setExitBlock(exit);
  aim(0.0f);
  ASSERT_TRUE(nodes[0]->doesNodeHitBlock(BlockType::sinkHole));
  EXPECT_NEAR(nodes[1]->forwardTangent->position().x, -5.1f, 1e-4f);
  EXPECT_NEAR(nodes[1]->forwardTangent->position().y, 5.1f, 1e-4f);
  // The path keeps its upward direction through the sinkhole and starts again at the exit block's
  // position.
  EXPECT_NEAR(nodes[1]->myTransform()->up().y, 1.0f, 1e-5f);
  EXPECT_EQ(nodes[1]->hit().collider->gameObject()->name(), "upperEdge") << "the exit does not stop the path";

  portal->setExitBlock(nullptr);
  // One step is enough for the nodes to follow the removed exit: the second segment starts at the
  // contact again and heads down.
  test.step();
  EXPECT_NEAR(nodes[1]->forwardTangent->position().x, nodes[0]->hit().centroid.x, 1e-4f);
  EXPECT_LT(nodes[1]->myTransform()->up().y, 0.0f);
  launcher->showArrow();
  EXPECT_EQ(tickles, 0) << "a sinkhole is never tickled";
}

TEST_F(AimPathPreviewTest, ABlockIsTickledOnceUntilTheAimLeavesItAndComesBack) {
  int left = 0;
  int right = 0;
  tickled(BlockType::square, {-2.55f, 0.0f, 0.0f}, left);
  tickled(BlockType::square, {2.55f, 0.0f, 0.0f}, right);
  // The angle is atan(2.55 / 10), about 14.3 degrees; its positive sign leans to the left block
  // and its negative to the right one.
  const float towardsLeft = std::atan2(2.55f, 10.0f) * 180.0f / std::numbers::pi_v<float>;
  aim(towardsLeft);
  launcher->showArrow();
  launcher->showArrow();
  test.step();
  EXPECT_EQ(left, 1);
  aim(-towardsLeft);
  test.step();
  EXPECT_EQ(right, 1);
  aim(towardsLeft);
  test.step();
  EXPECT_EQ(left, 2);
  launcher->clearArrow();
  aim(towardsLeft);
  test.step();
  EXPECT_EQ(left, 3) << "the first show after a hide forgets the last tickle";
}

TEST_F(AimPathPreviewTest, APathMeetingNothingKeepsItsContactAndForgetsAColliderThatWentAway) {
  BlockController* block = makeBlock(BlockType::square, {0.0f, 0.0f, 0.0f});
  aim(0.0f);
  const Vector2 contact = nodes[0]->hit().centroid;
  ASSERT_NE(nodes[0]->hit().collider, nullptr);
  // An empty mask lets the cast meet nothing, so the node keeps its old contact point while the
  // destroyed block's collider must be dropped.
  nodes[0]->circleCastLayerMaskInt = 0;
  destroyImmediate(block->gameObject());
  test.step();
  EXPECT_EQ(nodes[0]->hit().collider, nullptr);
  EXPECT_EQ(nodes[0]->hit().centroid.y, contact.y);
  EXPECT_TRUE(pointer->dragInfoForShot().bounces.empty());
  // Nothing is expected of this call but that it runs with no collider left in the first node.
  launcher->showArrow();
}

// Where a ball's straight launch line and its line after the first bounce cross: the centre of
// the ball when it touched.
Vector2 firstBounceOf(Physics2DBall& ball, Vector2 from, Vector2 direction, TestGame& test) {
  for (int frame = 0; frame < 240; ++frame) {
    test.step();
    const Vector2 velocity = ball.body()->velocity();
    const Vector2 heading = velocity.normalized();
    // A dot above 0.9999 means the heading is within about 0.8 degrees of the launch, so the ball
    // has not bounced yet.
    if (Vector2::dot(heading, direction) > 0.9999f) continue;
    const Vector2 at = ball.body()->position();
    // from + s d = at + t h, solved for s.
    const float cross = direction.x * heading.y - direction.y * heading.x;
    // The ball is first seen some way past its contact, so the contact is recovered from the two
    // straight lines. Launched from (0, 0) along (0, 1) and seen at (1, 9) heading (1, 0), cross
    // is -1 and s is 9, which gives (0, 9). The lines must not be parallel, as cross would then be
    // zero.
    const Vector2 gap = at - from;
    const float s = (gap.x * heading.y - gap.y * heading.x) / cross;
    return from + direction * s;
  }
  // The failure is recorded without stopping, so the caller still gets a zero vector to compare.
  ADD_FAILURE() << "the ball never bounced";
  return {};
}

TEST_F(AimPathPreviewTest, TheFirstContactIsWhereALaunchedBallFirstBouncesOnAShippedBoard) {
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = testing::addBoardWithShippedRows(*playfield);
  const LevelMeta level = testing::shippedLevel("50");
  ASSERT_EQ(level.itemID, "50");
  factory.resetLevel(level);
  // A fixed seed gives the same rows on each run, which the hand-picked angles below rely on.
  factory.buildAllRows(std::uint64_t{20261226});
  while (factory.rowsPresented < 6) {
    factory.presentRow(false);
    factory.prepareAdvance(1);
    factory.advance(1);
    factory.finishAdvance(1);
  }
  for (PooledBlock* block : factory.allActiveBlocks()) block->setHitPoints(400);
  test.step(2);
  const Vector2 from = launcher->transform()->position().xy();
  int onBlocks = 0;
  for (const float degrees : {-75.0f, -52.0f, -40.0f, -33.0f, -25.0f, -17.0f, -10.0f, -3.0f, 4.0f, 8.0f, 12.0f, 26.0f, 33.0f, 41.0f, 50.0f, 63.0f, 70.0f, 78.0f}) {
    launcher->resetLevel(1);
    aim(degrees);
    // The hit is copied because the steps that fly the ball also recompute the preview.
    const RaycastHit2D predicted = nodes[0]->hit();
    ASSERT_NE(predicted.collider, nullptr) << degrees;
    // At a grazing contact the solver's push-out after the impact (a linear slop along the
    // normal) shifts the line after the bounce, and the crossing of the lines no longer marks it.
    ASSERT_GE(std::abs(Vector2::dot(predicted.normal, upOf(degrees))), 0.45f) << degrees << " grazes its contact";
    onBlocks += BlockController::findBlockController(predicted.collider->gameObject()) != nullptr;
    launcher->startBallLaunch();
    ASSERT_FALSE(launcher->launchedBalls().empty());
    const Vector2 bounce = firstBounceOf(*launcher->launchedBalls().front(), from, upOf(degrees), test);
    EXPECT_NEAR(bounce.x, predicted.centroid.x, 0.01f) << degrees;
    EXPECT_NEAR(bounce.y, predicted.centroid.y, 0.01f) << degrees;
  }
  // At least 12 of the 18 angles must meet a block first, so the comparison cannot pass on walls
  // alone.
  EXPECT_GE(onBlocks, 12) << "most of the fan meets the board's blocks first";
}

}  // namespace
}  // namespace carom::test
