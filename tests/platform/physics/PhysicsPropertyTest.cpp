/*
 * Runs randomly built boards of blocks and bouncing balls for thirty simulated seconds each and
 * checks properties that must hold whatever the layout. Every step is followed by a dispatch,
 * which feeds contact reports to a per-board sink, and then by bounds checks on the ball
 * positions. At the end the balls are checked for overlap with blocks and destroyed, and one more
 * step and dispatch lets the remaining fixtures hear their last ends before the tally is read. The
 * fixed seed makes the sequence of random draws repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "tests/platform/physics/PhysicsTestBoard.h"

namespace carom::test {
namespace {

constexpr int kBoards = 50;
constexpr int kBallsPerBoard = 10;
constexpr int kSteps = static_cast<int>(30.0f / PlayfieldPhysics::kFixedStep);

// Counts open contacts per fixture: a begin opens one, an end closes one.
class BalanceSink : public ContactSink {
 public:
  void report(const ContactReport& r) override {
    // Triggers and Stay reports neither open nor close a contact, so they must not touch the
    // tally.
    if (r.trigger || r.phase == ContactPhase::Stay) return;
    int& open = open_[r.self];
    open += r.phase == ContactPhase::Begin ? 1 : -1;
    // A count below zero means an end arrived with no begin before it. The check runs per report
    // because a later begin would bring the sum back to zero and hide it.
    if (open < 0) ++unmatchedEnds;
  }
  // Open contacts of fixtures other than these (destroyed ones hear nothing more).
  int stillOpen(const std::vector<b2Fixture*>& gone) const {
    int n = 0;
    for (const auto& [fixture, open] : open_)
      n += std::find(gone.begin(), gone.end(), fixture) == gone.end() ? open : 0;
    return n;
  }
  int unmatchedEnds = 0;

 private:
  std::map<b2Fixture*, int> open_;
};

void addRandomBlock(PhysicsTestBoard& board, std::mt19937& random, b2Vec2 center) {
  b2BodyDef def;
  def.position = center;
  // The angle is drawn before the shape. Changing the order or number of draws changes every block
  // and launch that follows.
  def.angle = std::uniform_real_distribution<float>(0.0f, b2_pi)(random);
  b2Body* body = board.world.createBody(def);
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: {
      b2PolygonShape box;
      box.SetAsBox(1.15f, 1.15f);
      board.addShape(body, box, PlayfieldPhysics::kBlockLayer);
      break;
    }
    case 1: {
      b2PolygonShape triangle;
      const b2Vec2 corners[3] = {{-1.15f, -1.15f}, {1.15f, -1.15f}, {-1.15f, 1.15f}};
      triangle.Set(corners, 3);
      board.addShape(body, triangle, PlayfieldPhysics::kBlockLayer);
      break;
    }
    case 2: {
      b2CircleShape circle;
      circle.m_radius = 1.0f;
      board.addShape(body, circle, PlayfieldPhysics::kBlockLayer);
      break;
    }
    default: {
      // Armour: two convex pieces on one body.
      b2PolygonShape left;
      // This piece spans x from -1.15 to -0.55 and its twin 0.55 to 1.15, leaving a slot 1.1 wide
      // between them.
      left.SetAsBox(0.3f, 1.15f, {-0.85f, 0.0f}, 0.0f);
      board.addShape(body, left, PlayfieldPhysics::kBlockLayer);
      b2PolygonShape right;
      right.SetAsBox(0.3f, 1.15f, {0.85f, 0.0f}, 0.0f);
      board.addShape(body, right, PlayfieldPhysics::kBlockLayer);
      break;
    }
  }
}

TEST(PhysicsProperty, RandomLaunchesStayInsideTheWallsOutOfBlocksAndBalanceTheirContacts) {
  std::mt19937 random(20261226);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float r = PlayfieldPhysics::kBallRadius;
  // A ball's centre can come no nearer to a wall than its radius; the extra 0.02 allows for slight
  // solver penetration.
  const float wall = PlayfieldPhysics::kWallX - r + 0.02f;
  const std::uint32_t solid = layerBit(PlayfieldPhysics::kBlockLayer);
  for (int boardIndex = 0; boardIndex < kBoards; ++boardIndex) {
    PhysicsTestBoard board;
    board.addWalls();
    for (int column = 0; column < PlayfieldPhysics::kColumns; ++column) {
      for (int row = 0; row < 6; ++row) {
        if (unit(random) < 0.45f)
          addRandomBlock(board, random, {(column - 3) * PlayfieldPhysics::kColumnWidth, -4.0f + row * 2.55f});
      }
    }
    std::vector<b2Body*> balls;
    for (int i = 0; i < kBallsPerBoard; ++i) {
      // Between 10 and 170 degrees, so every launch heads upwards.
      const float angle = (10.0f + 160.0f * unit(random)) * b2_pi / 180.0f;
      const float speed = 20.0f + 30.0f * unit(random);
      balls.push_back(
          board.addBall({-8.0f + 16.0f * unit(random), -9.8f}, speed * b2Vec2(std::cos(angle), std::sin(angle))));
    }
    // Fresh for each board, since fixture addresses from a destroyed world may be reused.
    BalanceSink sink;
    b2Fixture* inside[4];
    for (int step = 0; step < kSteps; ++step) {
      board.world.step(PlayfieldPhysics::kFixedStep);
      board.world.dispatch(sink);
      for (b2Body* ball : balls) {
        const b2Vec2 p = ball->GetPosition();
        ASSERT_LE(std::abs(p.x), wall) << "board " << boardIndex << " step " << step;
        ASSERT_GT(p.y, PhysicsTestBoard::kBottom) << "board " << boardIndex << " step " << step;
        ASSERT_LT(p.y, PhysicsTestBoard::kTop) << "board " << boardIndex << " step " << step;
      }
    }
    std::vector<b2Fixture*> gone;
    for (b2Body* ball : balls) {
      // Taken before the body is destroyed. Afterwards the pointer is compared but not
      // dereferenced.
      gone.push_back(ball->GetFixtureList());
      // Deeper than the solver's slop inside a block would be a ball caught in it.
      EXPECT_EQ(board.world.queries().overlapCircle(ball->GetPosition(), r - 0.05f, solid, inside), 0)
          << "board " << boardIndex;
      board.world.destroyBody(ball);
    }
    board.world.step(PlayfieldPhysics::kFixedStep);
    board.world.dispatch(sink);
    EXPECT_EQ(sink.unmatchedEnds, 0) << "board " << boardIndex;
    EXPECT_EQ(sink.stillOpen(gone), 0) << "board " << boardIndex;
  }
}

}  // namespace
}  // namespace carom::test
