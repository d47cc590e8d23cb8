/*
 * Checks the overlap, raycast and circle-cast queries of the physics world against layouts whose
 * answers can be worked out by hand. The grid fixture keeps every block pointer by column and row,
 * so a test can name the exact fixtures it expects and the order they come in. The parameterised
 * test at the end compares casts with a simulated ball: it flies the ball until two bounces are
 * recorded, then predicts both with casts from the same launch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/platform/physics/PhysicsTestBoard.h"

namespace carom::test {
namespace {

constexpr float kPitch = PlayfieldPhysics::kColumnWidth;

// Three columns of three blocks, created column by column.
class BlockGrid : public ::testing::Test {
 protected:
  // Creation order matters, because overlap results are expected in it: bottom to top within a
  // column, then the next column to the right.
  void SetUp() override {
    board.addWalls();
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 3; ++row) {
        blocks[column][row] = board.addBox({(column - 1) * kPitch, row * kPitch}, {1.2f, 1.2f});
      }
    }
  }
  PhysicsQueries& queries() { return board.world.queries(); }

  PhysicsTestBoard board;
  // Indexed by column, then row; blocks[1][0] sits at the origin.
  std::array<std::array<b2Fixture*, 3>, 3> blocks{};
  const std::uint32_t blockMask = layerBit(PlayfieldPhysics::kBlockLayer);
};

TEST_F(BlockGrid, ZeroWidthBoxFindsTheBlocksOfAColumn) {
  std::array<b2Fixture*, 8> found{};
  ASSERT_EQ(queries().overlapBox({0.0f, 3.0f}, {0.0f, 12.0f}, 0.0f, blockMask, found), 3);
  EXPECT_EQ(found[0], blocks[1][0]);
  EXPECT_EQ(found[1], blocks[1][1]);
  EXPECT_EQ(found[2], blocks[1][2]);

  // Turned on its side, the same thin box crosses the middle row. Creation order now reads left to
  // right, since each column was finished before the next.
  ASSERT_EQ(queries().overlapBox({0.0f, kPitch}, {12.0f, 0.0f}, 0.0f, blockMask, found), 3);
  EXPECT_EQ(found[0], blocks[0][1]);
  EXPECT_EQ(found[2], blocks[2][1]);
}

TEST_F(BlockGrid, BoxQueriesHonourSizeAngleMaskAndCap) {
  std::array<b2Fixture*, 9> found{};
  struct Case {
    const char* name;
    b2Vec2 center, size;
    float angle;
    std::uint32_t mask;
    // Length of the output span handed to the query, which also caps the count it returns: the box
    // that finds nine blocks reports 2 when given room for two.
    std::size_t room;
    int expected;
  };
  const Case cases[] = {
      {"a cell test box inside one block", {0.0f, 0.0f}, {0.99f, 2.2f}, 0.0f, blockMask, 1, 1},
      {"the gap between two blocks", {kPitch * 0.5f, 0.0f}, {0.1f, 1.0f}, 0.0f, blockMask, 9, 0},
      {"a box over the whole grid", {0.0f, kPitch}, {8.0f, 8.0f}, 0.0f, blockMask, 9, 9},
      {"the same box with room for two", {0.0f, kPitch}, {8.0f, 8.0f}, 0.0f, blockMask, 2, 2},
      {"a thin diagonal box crossing three blocks", {0.0f, kPitch}, {9.0f, 0.1f}, b2_pi / 4.0f, blockMask, 9, 3},
      {"a mask without blocks", {0.0f, kPitch}, {8.0f, 8.0f}, 0.0f, layerBit(PlayfieldPhysics::kBallLayer), 9, 0},
      {"a point in a block", {0.3f, 0.3f}, {0.0f, 0.0f}, 0.0f, blockMask, 9, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(queries().overlapBox(c.center, c.size, c.angle, c.mask, std::span(found).first(c.room)), c.expected)
        << c.name;
  }
  // The first column was created first, so its two lowest blocks fill the span and the other seven
  // are dropped.
  ASSERT_EQ(queries().overlapBox({0.0f, kPitch}, {8.0f, 8.0f}, 0.0f, blockMask, std::span(found).first(2)), 2);
  EXPECT_EQ(found[0], blocks[0][0]) << "a full result keeps the first in creation order";
  EXPECT_EQ(found[1], blocks[0][1]);
}

TEST_F(BlockGrid, CircleAndPointOverlaps) {
  std::array<b2Fixture*, 9> found{};
  // The centre lies midway between four blocks, at (kPitch / 2 - 1.2) times the square root of two
  // from each nearest corner. A radius of 0.3 reaches all four and 0.05 reaches none.
  EXPECT_EQ(queries().overlapCircle({kPitch * 0.5f, kPitch * 0.5f}, 0.3f, blockMask, found), 4);
  EXPECT_EQ(queries().overlapCircle({kPitch * 0.5f, kPitch * 0.5f}, 0.05f, blockMask, found), 0);
  EXPECT_EQ(queries().overlapPoint({kPitch, kPitch * 2.0f}, blockMask, found), 1);
  EXPECT_EQ(found[0], blocks[2][2]);
}

TEST_F(BlockGrid, RaycastReportsEveryHitNearestFirst) {
  std::array<PhysicsHit, 8> hits{};
  ASSERT_EQ(queries().raycast({0.0f, -5.0f}, {0.0f, 1.0f}, 50.0f, blockMask, hits), 3);
  EXPECT_EQ(hits[0].fixture, blocks[1][0]);
  // The ray starts at y = -5 and the lowest block's underside is at -1.2, so the distance is 3.8.
  // The normal points back down towards the start.
  EXPECT_NEAR(hits[0].distance, 5.0f - 1.2f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.y, -1.0f, 1e-4f);
  EXPECT_EQ(hits[2].fixture, blocks[1][2]);
  const std::uint32_t everything = blockMask | layerBit(PlayfieldPhysics::kWallLayer);
  // The ceiling at y = 12 is 17 units away, within the 50 allowed. The floor lies behind the start
  // and on another layer, so it adds nothing.
  EXPECT_EQ(queries().raycast({0.0f, -5.0f}, {0.0f, 1.0f}, 50.0f, everything, hits), 4) << "and the ceiling";
  EXPECT_EQ(queries().raycast({0.0f, -5.0f}, {0.0f, 1.0f}, 3.0f, blockMask, hits), 0) << "too short";
}

TEST_F(BlockGrid, DegenerateCastsFindNothing) {
  std::array<PhysicsHit, 4> hits{};
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    b2Vec2 direction;
    float distance;
    float radius;
  };
  const Case cases[] = {
      {"no direction", {0.0f, 0.0f}, 50.0f, 0.35f},
      {"a distance that is not a number", {0.0f, 1.0f}, nan, 0.35f},
      {"a direction that is not a number", {nan, 1.0f}, 50.0f, 0.35f},
      {"no radius", {0.0f, 1.0f}, 50.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(queries().circleCast({0.0f, -5.0f}, c.radius, c.direction, c.distance, blockMask, hits), 0) << c.name;
    // A ray has no radius, so the zero-radius case would be an ordinary raycast that hits the
    // column; it applies to the circle cast alone.
    if (c.radius > 0.0f) {
      EXPECT_EQ(queries().raycast({0.0f, -5.0f}, c.direction, c.distance, blockMask, hits), 0) << c.name;
    }
  }
}

// The first bounce of a launched ball is where the preview cast says it is, and the next cast
// from that bounce reports the next surface, not the one just left.
class CastAgreesWithFlight : public ::testing::TestWithParam<float> {};

TEST_P(CastAgreesWithFlight, FirstAndSecondContactMatchTheBall) {
  PhysicsTestBoard board;
  board.addWalls();
  for (int column = 0; column < 7; ++column) {
    for (int row = 0; row < 3; ++row) {
      // A checkerboard of eleven blocks, leaving gaps for the ball to pass through.
      if ((column + row) % 2 == 0) board.addBox({(column - 3) * kPitch, 2.0f + row * kPitch}, {1.2f, 1.2f});
    }
  }
  const b2Vec2 launch(0.3f, -9.0f);
  const b2Vec2 direction = heading(GetParam());
  b2Body* ball = board.addBall(launch, 25.0f * direction);
  RecordingSink sink;
  // Stops after the step that brings the ball's second begin, or after 200 steps if it never
  // comes; the size check below then fails.
  for (int i = 0; i < 200 && sink.count(ContactPhase::Begin, false, ball->GetFixtureList()) < 2; ++i) {
    board.world.step(kStep);
    board.world.dispatch(sink);
  }
  std::vector<ContactReport> bounces;
  for (const ContactReport& r : sink.reports) {
    // Taking the reports where the ball is self makes other the surface that was struck.
    if (r.self == ball->GetFixtureList() && r.phase == ContactPhase::Begin) bounces.push_back(r);
  }
  ASSERT_EQ(bounces.size(), 2u);

  std::array<PhysicsHit, 15> hits{};
  const float r = PlayfieldPhysics::kBallRadius;
  const std::uint32_t mask = PlayfieldPhysics::kCircleCastMask;
  // The board has no gravity and the ball's gravity scale is zero, so its path to the first
  // contact is straight and one cast can stand for it.
  ASSERT_GT(board.world.queries().circleCast(launch, r, direction, 50.0f, mask, hits), 0);
  const PhysicsHit first = hits[0];
  EXPECT_EQ(first.fixture, bounces[0].other);
  EXPECT_LT((first.point - bounces[0].point).Length(), 0.01f);
  // Both are unit vectors, so a dot product of 1 means they point the same way.
  EXPECT_NEAR(b2Dot(first.normal, bounces[0].normal), 1.0f, 1e-3f);
  // The centroid is the circle's centre at the moment of touch, one radius away from the contact
  // point.
  EXPECT_NEAR((first.centroid - first.point).Length(), r, 0.02f);

  // Mirrors the direction about the surface. Going straight up, (0, 1), into a normal of (0, -1)
  // gives a dot product of -1 and a result of (0, -1), straight down.
  const b2Vec2 reflected = direction - 2.0f * b2Dot(direction, first.normal) * first.normal;
  // Starts where the circle already touches the first surface. Moving away from it must not count
  // as a hit, or a preview would stick at its first bounce.
  ASSERT_GT(board.world.queries().circleCast(first.centroid, r, reflected, 50.0f, mask, hits), 0);
  EXPECT_NE(hits[0].fixture, first.fixture) << "not the surface it leaves";
  EXPECT_GT(hits[0].distance, 0.1f);
  EXPECT_EQ(hits[0].fixture, bounces[1].other);
  // Looser than the 0.01 of the first bounce, since small errors there carry along the second leg.
  EXPECT_LT((hits[0].point - bounces[1].point).Length(), 0.05f);

  // Same start, but the unreflected direction still presses into the surface, so the hit comes at
  // distance zero. Direction alone separates this case from the one above.
  ASSERT_GT(board.world.queries().circleCast(first.centroid, r, direction, 50.0f, mask, hits), 0);
  EXPECT_EQ(hits[0].fixture, first.fixture) << "moving into the surface it touches is blocked at once";
  EXPECT_EQ(hits[0].distance, 0.0f);
}

// At 90 degrees the ball rises at x = 0.3, passes the empty lowest cell of the middle column and
// meets the flat underside of the block above it.
INSTANTIATE_TEST_SUITE_P(Angles, CastAgreesWithFlight, ::testing::Values(20.0f, 55.0f, 80.0f, 90.0f, 110.0f, 150.0f));

}  // namespace
}  // namespace carom::test
