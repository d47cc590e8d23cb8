/*
 * Checks a spline of joined cubic curves: evaluation in world space, the link between knots and
 * their handles, looping, deletion and length. Control points are stored flat, with a knot at
 * indices 0, 3, 6 and so on and two handles between neighbours, and one mode per knot says how its
 * handles constrain each other. The fixture starts from two curves lying along x, so expected
 * positions can be worked out by hand. Edits must keep the count at one more than a multiple of
 * three.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/logging/KDebug.h"
#include "engine/splines/BezierSpline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Mode = BezierControlPointMode;

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class BezierSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    spline = GameObject::create("spline")->addComponent<BezierSpline>();
    // Reset lays the four points of one curve and AddPoint appends three more, sharing the last
    // knot.
    spline->Reset();
    spline->AddPoint();
  }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  TestGame test;
  BezierSpline* spline = nullptr;
};

TEST_F(BezierSplineTest, ResetThenAddPointLaysSevenPointsAlongX) {
  ASSERT_EQ(spline->ControlPointCount(), 7);
  // This counts curves, (7 - 1) / 3 = 2, whereas modes has an entry for each of the three knots.
  EXPECT_EQ(spline->PointCount(), 2);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(spline->GetControlPoint(i), Vector3(static_cast<float>(i + 1), 0, 0));
  EXPECT_EQ(spline->modes, (std::vector<Mode>{Mode::Free, Mode::Free, Mode::Free}));
}

TEST_F(BezierSplineTest, PointsAreChosenPerCurveAndCarriedToWorld) {
  // A quarter turn plus the offset carries local (x, 0, 0) to world (10, x, 0), so the expected y
  // is the local x. Parameters outside 0 to 1 are held at the ends.
  spline->transform()->setLocalPosition({10, 0, 0});
  spline->transform()->setLocalRotation(90);
  expectNear(spline->GetPoint(1.0f), {10, 7, 0});
  expectNear(spline->GetPoint(2.0f), {10, 7, 0});
  expectNear(spline->GetPoint(0.5f), {10, 4, 0});  // curve 1 at its start: point 3
  expectNear(spline->GetPoint(-1.0f), {10, 1, 0});
  // Velocity turns with the transform but does not move with it.
  expectNear(spline->GetVelocity(0.25f), {0, 3, 0});  // per unit of the curve's own t
  expectNear(spline->GetDirection(0.25f), {0, 1, 0});
}

TEST_F(BezierSplineTest, MovingAKnotDragsItsHandlesAndHandlesFollowTheKnotMode) {
  // The knot moves from (4, 0, 0) by one unit in y, and handles 2 and 4 move by the same amount.
  spline->SetControlPoint(3, {4, 1, 0});
  EXPECT_EQ(spline->GetControlPoint(2), Vector3(3, 1, 0));
  EXPECT_EQ(spline->GetControlPoint(4), Vector3(5, 1, 0));

  spline->SetControlPoint(2, {3, 2, 0});  // free: only the handle moves
  EXPECT_EQ(spline->GetControlPoint(4), Vector3(5, 1, 0));

  spline->SetControlPointMode(3, Mode::Mirrored);
  spline->SetControlPoint(2, {2, 3, 0});
  expectNear(spline->GetControlPoint(4), Vector3(6, -1, 0));  // 2 * p3 - p2

  spline->SetControlPointMode(3, Mode::Aligned);
  spline->SetControlPoint(2, {3, 1, 0});  // on the line through p2 and p3, keeping its distance
  // Aligned handles share a line but keep their own lengths. From (4, 1, 0) to (6, -1, 0) is about
  // 2.83, so handle 4 lands near x = 6.83.
  const float distance = Vector3::distance(spline->GetControlPoint(3), Vector3(6, -1, 0));
  expectNear(spline->GetControlPoint(4), Vector3(4 + distance, 1, 0));
}

TEST_F(BezierSplineTest, EndKnotsAreEnforcedOnlyOnALoop) {
  spline->SetControlPointMode(0, Mode::Mirrored);
  spline->SetControlPoint(1, {2, 5, 0});
  // Knot 0 has no handle before it on an open spline, so its mirrored mode moves nothing at the
  // far end.
  EXPECT_EQ(spline->GetControlPoint(5), Vector3(6, 0, 0));

  // Closing the loop copies the first knot's mode and position to the last, which makes handle 5
  // the partner of handle 1.
  spline->SetLoop(true);
  EXPECT_EQ(spline->modes.back(), Mode::Mirrored);
  EXPECT_EQ(spline->GetControlPoint(6), spline->GetControlPoint(0));
  spline->SetControlPoint(1, {2, 2, 0});
  // Knot 0's partner is the handle before the last point: 2 * p0 - p1.
  expectNear(spline->GetControlPoint(5), Vector3(0, -2, 0));
}

TEST_F(BezierSplineTest, DeletionKeepsTheKnotHandleLayoutOrIsRefused) {
  Log::Capture log;
  spline->DeletePoint(2);
  EXPECT_TRUE(
      log.contains("[BezierSpline] Tried to delete an invalid index. You can only delete spline points, you "
                   "can't delete their curve shape handles"));
  EXPECT_EQ(spline->ControlPointCount(), 7);

  spline->AddPoint();  // 10 points, 4 modes
  // Knot 3 goes with its handles 2 and 4, leaving x = 1, 2, 6, 7, 8, 9, 10, so index 3 now holds
  // 7.
  spline->DeletePoint(3);
  EXPECT_EQ(spline->ControlPointCount(), 7);
  EXPECT_EQ(spline->GetControlPoint(3), Vector3(7, 0, 0));

  // An end knot has one handle of its own, so the neighbour's facing handle goes too: indices 4 to
  // 6 here, 0 to 2 for the first knot below.
  spline->DeletePoint(6);  // the last knot
  ASSERT_EQ(spline->ControlPointCount(), 4);
  EXPECT_EQ(spline->modes.size(), 2u);
  EXPECT_EQ(spline->GetControlPoint(3), Vector3(7, 0, 0));

  spline->AddPoint();
  spline->DeletePoint(0);  // the first knot
  ASSERT_EQ(spline->ControlPointCount(), 4);
  EXPECT_EQ(spline->GetControlPoint(0), Vector3(7, 0, 0));
  expectNear(spline->GetPoint(1.0f), {10, 0, 0});

  log.clear();
  // Four points are the last remaining curve, so even a knot is refused; 9 is a knot index but
  // lies past the end. Each attempt logs once.
  spline->DeletePoint(0);
  spline->DeletePoint(9);
  EXPECT_EQ(spline->ControlPointCount(), 4);
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(BezierSplineTest, WorldSpaceLengthNeedsAGranularityInsideOneStep) {
  EXPECT_NEAR(spline->GetWorldSpaceLength(0.01f), 6.0f, 0.01f);
  spline->transform()->setLocalScale({2, 1, 1});
  EXPECT_NEAR(spline->GetWorldSpaceLength(0.01f), 24.0f, 0.05f);  // scaled in the transform and again
  // NaN fails every ordered comparison, so the range check has to accept good values rather than
  // reject bad ones.
  for (float granularity : {2.0f, 0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(spline->GetWorldSpaceLength(granularity), 0.0f) << granularity;
  }
  EXPECT_NEAR(spline->GetWorldSpaceLength(1e-9f), 24.0f, 0.05f);  // ends even where such steps stop counting
}

}  // namespace
}  // namespace carom
