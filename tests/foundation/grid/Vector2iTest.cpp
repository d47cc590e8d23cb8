/*
 * Pins down the integer grid vector: text, equality, hashing, rounding and wrapping arithmetic. A
 * second part loads a scene to show that a Workspace's object and its children are gone before any
 * of their components update.
 */
#include "foundation/grid/Vector2i.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_set>

#include "foundation/grid/Workspace.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(Vector2i, TextEqualityAndHash) {
  EXPECT_EQ(Vector2i(3, -1).ToString(), "(3, -1)");
  EXPECT_EQ(Vector2i(0, 0), Vector2i::zero());
  EXPECT_NE(Vector2i(1, 0), Vector2i::right() * 2);
  EXPECT_TRUE(Vector2i(2, 5).Equals(std::any(Vector2i(2, 5))));
  EXPECT_FALSE(Vector2i(2, 5).Equals(std::any(std::string("(2, 5)"))));
  EXPECT_FALSE(Vector2i(2, 5).Equals(std::any()));
  EXPECT_EQ(Vector2i(1, 0).GetHashCode(), 1);
  EXPECT_EQ(Vector2i(0, 1).GetHashCode(), 4);
  // `left` is listed twice and kept once, so the hash and equality agree with each other.
  const std::unordered_set<Vector2i> cells{Vector2i::left(), Vector2i::up(), Vector2i::left()};
  EXPECT_EQ(cells.size(), 2u);
}

TEST(Vector2i, ArithmeticRoundsFloatsHalfToEvenAndWraps) {
  EXPECT_EQ(Vector2i::Distance({0, 0}, {3, 4}), 5.0f);
  EXPECT_EQ(Vector2i::FromVector2Round({2.5f, 3.5f}), Vector2i(2, 4));
  // Floor and ceiling follow the sign: -0.5 goes down to -1 and up to 0.
  EXPECT_EQ(Vector2i::FromVector2Floor({-0.5f, 1.9f}), Vector2i(-1, 1));
  EXPECT_EQ(Vector2i::FromVector2Ceil({-0.5f, 1.1f}), Vector2i(0, 2));
  EXPECT_EQ(Vector2i(5, 3) * 0.5f, Vector2i(2, 2));  // 2.5 and 1.5 go to the even neighbour
  EXPECT_EQ(Vector2i(5, 3) / 2.0f, Vector2i(2, 2));
  // Integer division cuts toward zero, so -3.5 becomes -3, whereas the float operators above
  // round.
  EXPECT_EQ(Vector2i(-7, 7) / 2, Vector2i(-3, 3));
  EXPECT_EQ(3 * Vector2i(1, -2), Vector2i(3, -6));
  EXPECT_EQ(Vector2i(INT_MAX, 0) + Vector2i::right(), Vector2i(INT_MIN, 0));
  // INT_MIN has no positive counterpart in an int, so its negation wraps back to itself.
  EXPECT_EQ(-Vector2i(INT_MIN, 1), Vector2i(INT_MIN, -1));
  EXPECT_EQ(Vector2i::Min({1, 9}, {4, -2}), Vector2i(1, -2));
  EXPECT_EQ(Vector2i::Max({1, 9}, {4, -2}), Vector2i(4, 9));
  Vector2i v;
  v.Set(7, 8);
  EXPECT_EQ(v - Vector2i::one(), Vector2i(6, 7));
}

// Counts the per-frame calls of every instance together.
class Ticker : public Component {
 public:
  // Static, because the object carrying it is destroyed and the count must still be readable. It
  // also outlives a test, hence the reset before the scene loads.
  static inline int ticks = 0;

 protected:
  void update() override { ++ticks; }
};

// Counts per instance, read from the surviving object. Its three ticks prove that frames ran, so
// zero for Ticker means something.
class Bystander : public Component {
 public:
  int ticks = 0;

 protected:
  void update() override { ++ticks; }
};

TEST(Workspace, RemovesItsObjectAndEverythingUnderItBeforePlay) {
  TestGame game;
  SceneManager::registerScene("WorkspaceScene", [](Scene) {
    GameObject* authoring = GameObject::create("Authoring");
    authoring->addComponent<Workspace>();
    GameObject::create("Helper", authoring->transform())->addComponent<Ticker>();
    GameObject::create("Played")->addComponent<Bystander>();
  });
  Ticker::ticks = 0;
  ASSERT_TRUE(game.loadScene("WorkspaceScene"));
  game.step(3);
  EXPECT_EQ(GameObject::find("Authoring"), nullptr);
  EXPECT_EQ(GameObject::find("Helper"), nullptr);
  const GameObject* played = GameObject::find("Played");
  ASSERT_NE(played, nullptr);
  EXPECT_GE(played->getComponent<Bystander>()->ticks, 3);
  EXPECT_EQ(Ticker::ticks, 0);
}

}  // namespace
}  // namespace carom
