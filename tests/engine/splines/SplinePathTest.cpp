/*
 * Checks a path drawn through the positions of its child objects and queried by distance or by
 * fraction of its length. The path is built from the children at the first question and then
 * cached, so later changes to a child do not bend it. Questions beyond either end are answered
 * with that end.
 */
#include <gtest/gtest.h>

#include "engine/splines/SplinePath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

SplinePath* pathThrough(std::initializer_list<Vector3> points) {
  GameObject* root = GameObject::create("path");
  // The dots are placed before the component is added; their creation order is the order of the
  // path.
  for (const Vector3& p : points) GameObject::create("dot", root->transform())->transform()->setPosition(p);
  return root->addComponent<SplinePath>();
}

void expectNearPoint(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SplinePath, MeasuresByDistanceAndHoldsItsEnds) {
  TestGame test;
  SplinePath* path = pathThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // The length reads 0 until a first question, here startOfCurve, has built the path.
  EXPECT_EQ(path->curveLength, 0.0f);
  expectNearPoint(path->startOfCurve(), {0, 0, 0});
  EXPECT_NEAR(path->curveLength, 3.0f, 1e-3f);
  expectNearPoint(path->pointOnCurveAtDistance(1.5f), {1.5f, 0, 0});
  expectNearPoint(path->pointOnCurveAtLerp(1.0f), {3, 0, 0});
  expectNearPoint(path->pointOnCurveAtDistance(50.0f), {3, 0, 0});
  expectNearPoint(path->pointOnCurveAtDistance(-5.0f), {0, 0, 0});

  GameObject* dot = GameObject::create("placed");
  // Half of length 3 is 1.5, so the fraction goes by distance travelled.
  path->placeOnCurve(dot->transform(), 0.5f);
  expectNearPoint(dot->transform()->position(), {1.5f, 0, 0});
}

TEST(SplinePath, ChildrenAreReadOnce) {
  TestGame test;
  SplinePath* path = pathThrough({{0, 0, 0}, {0, 2, 0}});
  expectNearPoint(path->pointOnCurveAtLerp(1.0f), {0, 2, 0});  // the first question already knows the length
  path->transform()->child(1)->setPosition({0, 9, 0});
  expectNearPoint(path->pointOnCurveAtLerp(1.0f), {0, 2, 0});
  // This text is made from the children as they stand, so it shows the moved dot that the cached
  // curve ignores.
  EXPECT_EQ(path->keypointString(), "0,0,0\t0,9,0");
}

TEST(SplinePath, OneChildIsEveryPoint) {
  TestGame test;
  SplinePath* path = pathThrough({{2, 3, 4}});
  expectNearPoint(path->pointOnCurveAtDistance(0.0f), {2, 3, 4});
  // With a length of 0 there is no fraction to work out, so the one position is returned whatever
  // the distance.
  expectNearPoint(path->pointOnCurveAtDistance(7.0f), {2, 3, 4});
  EXPECT_EQ(path->curveLength, 0.0f);
}

TEST(SplinePath, GenerateSplineScalesTheCachedPositions) {
  TestGame test;
  SplinePath* path = pathThrough({{1, 1, 1}, {2, 2, 2}});
  path->generateSpline(2.0f, 3.0f);
  // The factors apply to x and z: (2, 2, 2) becomes (4, 2, 6). The result is written back to the
  // child objects.
  expectNearPoint(path->transform()->child(1)->position(), {4, 2, 6});
  EXPECT_TRUE(path->hasGeneratedResultantCurves);
}

}  // namespace
}  // namespace carom
