/*
 * Tests helpers that search, list and destroy the children of a transform and that convert
 * positions between local, world and screen space. The tests start a test game before creating any
 * objects, and most of them build the same small tree, which has two objects of the same name at
 * different depths and an inactive branch. Object lifetime is watched through weak references,
 * with frames advanced by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/TransformExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

std::vector<std::string> names(const std::vector<Transform*>& transforms) {
  std::vector<std::string> out;
  for (const Transform* t : transforms) out.push_back(t->gameObject()->name());
  return out;
}

// root
// ├── a
// │   ├── a1
// │   └── target (deep)
// ├── target (direct, later sibling)
// └── off (inactive)
//     └── off1
struct Tree {
  // Members are initialized in the order declared, so a parent has to stand above its children.
  // The same order sets the order of siblings, on which the search and list tests rely.
  GameObject* root = GameObject::create("root");
  GameObject* a = GameObject::create("a", root->transform());
  GameObject* a1 = GameObject::create("a1", a->transform());
  GameObject* deep = GameObject::create("target", a->transform());
  GameObject* direct = GameObject::create("target", root->transform());
  GameObject* off = GameObject::create("off", root->transform());
  GameObject* off1 = GameObject::create("off1", off->transform());
  Tree() { off->setActive(false); }
};

TEST(TransformExtensions, FindsDepthFirstInPreOrderStartingWithItself) {
  TestGame test;
  Tree tree;
  Transform* root = tree.root->transform();
  EXPECT_EQ(TransformExtensions::FindChildTransform(root, "root"), root);
  // The deeper "target" wins because the whole branch under "a" is searched before its sibling.
  EXPECT_EQ(TransformExtensions::FindChildTransform(root, "target"), tree.deep->transform());
  // Searching by name also enters inactive branches, and the next check shows that it respects
  // case.
  EXPECT_EQ(TransformExtensions::FindChildTransform(root, "off1"), tree.off1->transform());
  EXPECT_EQ(TransformExtensions::FindChildTransform(root, "Target"), nullptr);
}

TEST(TransformExtensions, ListsDirectChildrenAndActiveDescendants) {
  TestGame test;
  Tree tree;
  // Direct children are listed whether active or not. The full list below leaves out "off"
  // together with everything under it, and neither list contains the root.
  EXPECT_EQ(names(TransformExtensions::GetImmediateChildTransforms(tree.root->transform())),
            (std::vector<std::string>{"a", "target", "off"}));
  EXPECT_EQ(names(TransformExtensions::GetAllChildTransforms(tree.root->transform())),
            (std::vector<std::string>{"a", "a1", "target", "target"}));
}

TEST(TransformExtensions, DestroyChildrenWaitsForTheEndOfTheFrameUnlessImmediate) {
  TestGame test;
  Tree tree;
  // These references turn false once their object is destroyed, whereas the raw pointers in the
  // tree would dangle.
  Ref<GameObject> a(tree.a);
  Ref<GameObject> a1(tree.a1);
  TransformExtensions::DestroyChildren(tree.a1->transform(), false);  // no children: nothing happens
  TransformExtensions::DestroyChildren(tree.root->transform(), false);
  // The delayed form only marks the children; they live until the step below ends the frame. "a1"
  // then goes along with its parent "a".
  EXPECT_TRUE(a);
  test.step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(a1);
  EXPECT_EQ(tree.root->transform()->childCount(), 0u);

  GameObject* child = GameObject::create("child", tree.root->transform());
  Ref<GameObject> childRef(child);
  // The immediate form needs no step: the child is already gone when the call returns.
  TransformExtensions::DestroyChildren(tree.root->transform(), true);
  EXPECT_FALSE(childRef);
}

TEST(TransformExtensions, ConvertsPointsThroughPositionRotationAndScale) {
  TestGame test;
  GameObject* object = GameObject::create("o");
  object->transform()->setLocalPosition({1, 2, 3});
  object->transform()->setLocalRotation(90);
  object->transform()->setLocalScale({2, 2, 1});
  // Scale comes first, then rotation, then position: (1, 0) becomes (2, 0), turns by 90 degrees
  // into (0, 2) and moves by (1, 2) to (1, 4).
  const Vector3 world = TransformExtensions::LocalToWorldPosition(object->transform(), {1, 0, 0});
  EXPECT_NEAR(world.x, 1, 1e-5f);
  EXPECT_NEAR(world.y, 4, 1e-5f);
  const Vector3 back = TransformExtensions::WorldToLocalPosition(object->transform(), world);
  EXPECT_NEAR(back.x, 1, 1e-5f);
  EXPECT_NEAR(back.y, 0, 1e-5f);
}

TEST(TransformExtensions, CameraDistanceAndScreenPositionUseWorldDepth) {
  TestGame test;
  Camera* camera = GameObject::create("camera")->addComponent<Camera>();
  camera->transform()->setPosition({0, 0, -10});
  GameObject* object = GameObject::create("o");
  object->transform()->setPosition({0, 0, 2});
  // Depth runs from the camera at z = -10 to the object at z = 2, so 2 - (-10) = 12. The screen
  // position carries the same depth in its z.
  EXPECT_FLOAT_EQ(TransformExtensions::GetZDistanceFromCamera(object->transform(), camera), 12.0f);
  const Vector3 screen = TransformExtensions::ScreenPosition(object->transform(), camera);
  const Vector3 expected = camera->worldToScreenPoint({0, 0, 2});
  EXPECT_FLOAT_EQ(screen.x, expected.x);
  EXPECT_FLOAT_EQ(screen.y, expected.y);
  EXPECT_FLOAT_EQ(screen.z, 12.0f);
}

}  // namespace
}  // namespace carom
