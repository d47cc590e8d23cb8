/*
 * Checks how transforms combine poses down a parent chain and what changes of parent or sibling
 * order do to them. Expected positions are worked out by hand and compared through expectNear,
 * while order and refusals are compared exactly. A TestGame has to exist before the objects are
 * created, and its log shows the refused reparenting.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Rotating by 90 degrees in floats need not give exact zeros, hence the tolerance.
void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
  struct Case {
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
  };
  // The order is scale, rotate, move. In the last row (1, 0, 1) doubles to (2, 0, 2), turns to (0,
  // 2, 2) and moves by (5, 0, -1) to (5, 2, 1). Rotation is in degrees about z and leaves z alone.
  const Case cases[] = {
      {{1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0.5f}, {4, 6, 0.5f}},
      {{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
      {{5, 0, -1}, 90, {2, 2, 2}, {1, 0, 1}, {5, 2, 1}},
  };
  TestGame test;
  for (const Case& c : cases) {
    Transform* parent = GameObject::create("parent")->transform();
    parent->setLocalPosition(c.parentPosition);
    parent->setLocalRotation(c.parentRotation);
    parent->setLocalScale(c.parentScale);
    Transform* child = GameObject::create("child", parent)->transform();
    child->setLocalPosition(c.childLocal);
    expectNear(child->position(), c.expectedWorld);
    expectNear(parent->inverseTransformPoint(c.expectedWorld), c.childLocal);
    // This is a world position, so the local one has to be solved back through the parent's move,
    // turn and scale.
    child->setPosition({7, -3, 2});
    expectNear(child->position(), {7, -3, 2});
  }
}

TEST(Transform, ReparentKeepsTheWorldPoseOrTheLocalOne) {
  TestGame test;
  Transform* from = GameObject::create("from")->transform();
  from->setLocalPosition({1, 1, 0});
  Transform* to = GameObject::create("to")->transform();
  to->setLocalPosition({10, 0, 0});
  to->setLocalRotation(90);
  to->setLocalScale({2, 2, 1});
  Transform* item = GameObject::create("item", from)->transform();
  item->setLocalPosition({1, 0, 0});
  item->setLocalRotation(10);

  // Keeps the world pose: (1, 1, 0) + (1, 0, 0) = (2, 1, 0). Under a parent turned by 90 and
  // scaled by 2, that takes a local rotation of -80 and a local scale of one half.
  item->setParent(to, true);
  expectNear(item->position(), {2, 1, 0});
  EXPECT_NEAR(item->rotation(), 10, 1e-4f);
  expectNear(item->lossyScale(), {1, 1, 1});

  // With false the local numbers stay and the world pose follows the new parent.
  item->setParent(from, false);
  const Vector3 local = item->localPosition();
  item->setParent(to, false);
  expectNear(item->localPosition(), local);
  expectNear(item->position(), to->transformPoint(local));
}

TEST(Transform, SiblingOrderAndCycleRefusal) {
  TestGame test;
  Transform* parent = GameObject::create("parent")->transform();
  Transform* a = GameObject::create("a", parent)->transform();
  Transform* b = GameObject::create("b", parent)->transform();
  Transform* c = GameObject::create("c", parent)->transform();
  c->setAsFirstSibling();
  a->setAsLastSibling();
  EXPECT_EQ(parent->children(), (std::vector<Transform*>{c, b, a}));
  EXPECT_EQ(a->siblingIndex(), 2);
  // An index past the end is clamped to the last place.
  b->setSiblingIndex(99);
  EXPECT_EQ(parent->children(), (std::vector<Transform*>{c, a, b}));
  EXPECT_EQ(parent->find("a"), a);

  // b is a child of parent, so this would close a loop; the call leaves parent a root.
  parent->setParent(b);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(test.log().contains("under its own descendant"));

  GameObject* other = GameObject::create("other");
  other->transform()->setAsFirstSibling();
  // Objects without a parent are ordered among each other too, so parent moves from 0 to 1.
  EXPECT_EQ(other->transform()->siblingIndex(), 0);
  EXPECT_EQ(parent->siblingIndex(), 1);
}

TEST(Transform, ReparentUnderAnInactiveParentDeactivatesTheSubtree) {
  TestGame test;
  GameObject* hidden = GameObject::create("hidden");
  hidden->setActive(false);
  GameObject* item = GameObject::create("item");
  item->transform()->setParent(hidden->transform());
  EXPECT_FALSE(item->activeInHierarchy());
  // The item's own active flag was never cleared, so leaving the hidden parent is enough to bring
  // it back.
  item->transform()->setParent(nullptr);
  EXPECT_TRUE(item->activeInHierarchy());
}

}  // namespace
}  // namespace carom
