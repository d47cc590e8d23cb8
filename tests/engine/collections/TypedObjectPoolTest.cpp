/*
 * Exercises a pool that clones a template component's object, hands the clones out, and takes them
 * back for reuse. The fixture registers a recipe, builds one row from it under a list object and
 * uses that row as the template. The tests then follow clones through handing out, return, reset
 * and destruction, telling them apart by pointer and by the number in their name.
 */
#include "engine/collections/TypedObjectPool.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/logging/KDebug.h"
#include "platform/core/Templates.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class RowLabel : public Component {};

class TypedObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The recipe must be registered before instantiate is called with its name below.
    Templates::add("Row", [](GameObject& root) { root.addComponent<RowLabel>(); });
    list = GameObject::create("list");
    GameObject* row = instantiate("Row", list->transform());
    row->setName("Row");
    rowTemplate = row->getComponent<RowLabel>();
  }
  void TearDown() override {
    Templates::clear();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  TestGame game;
  GameObject* list = nullptr;
  RowLabel* rowTemplate = nullptr;
};

TEST_F(TypedObjectPoolTest, ClonesAreNamedAfterTheTemplateAndReusedInOrder) {
  TypedObjectPool<RowLabel> pool(rowTemplate, 4);
  // Building the pool is enough to switch the template off; only its clones are meant to show.
  EXPECT_FALSE(rowTemplate->gameObject()->activeSelf());
  RowLabel* first = pool.nextItem();
  RowLabel* second = pool.nextItem();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Row0");
  EXPECT_EQ(second->gameObject()->name(), "Row1");
  EXPECT_EQ(first->transform()->parent(), list->transform());
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(pool.Count(), 2u);

  pool.reset();
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(rowTemplate->gameObject()->activeSelf());
  // Reset queued the two clones in the order they were handed out, so they come back in that
  // order. The third request finds the queue empty and makes Row2.
  EXPECT_EQ(pool.nextItem(), first);
  EXPECT_EQ(pool.nextItem(), second);
  EXPECT_EQ(pool.nextItem()->gameObject()->name(), "Row2");
  EXPECT_EQ(pool[0], first);
}

TEST_F(TypedObjectPoolTest, ReturnedAndDestroyedCopies) {
  TypedObjectPool<RowLabel> pool(rowTemplate, 2);
  RowLabel* kept = pool.nextItem();
  RowLabel* gone = pool.nextItem();
  pool.returnToPool(kept);
  EXPECT_EQ(pool.Count(), 1u);
  pool.reset();
  // kept was queued by returnToPool and gone by the reset, which gives two entries; queuing kept
  // again would make three and could hand one row to two users.
  EXPECT_EQ(pool.poolQueue().size(), 2u) << "a returned copy is not queued twice";
  // The queue holds `kept` then `gone`; destroy `gone` and take `kept`, then a fresh clone.
  destroyImmediate(gone->gameObject());
  EXPECT_EQ(pool.nextItem(), kept);
  RowLabel* fresh = pool.nextItem();
  ASSERT_NE(fresh, nullptr);
  // Row0 and Row1 were already used, and destroying Row1 does not free its number. The destroyed
  // entry is passed over rather than returned.
  EXPECT_EQ(fresh->gameObject()->name(), "Row2");
  pool.activate(fresh, false);
  EXPECT_FALSE(fresh->gameObject()->activeSelf());
}

TEST_F(TypedObjectPoolTest, MissingTemplateOrFailedCloneGivesNone) {
  TypedObjectPool<RowLabel> missing(nullptr, 1);
  EXPECT_TRUE(game.log().contains("[TypedObjectPool] template object is null"));
  EXPECT_EQ(missing.nextItem(), nullptr);
  EXPECT_TRUE(game.log().contains("[TypedObjectPool] Failed to Instantiate a new copy of template: 'null'"));

  // A live object without a recipe whose component cannot be copied.
  GameObject* plain = GameObject::create("Plain", list->transform());
  TypedObjectPool<RowLabel> uncloneable(plain->addComponent<RowLabel>(), 1);
  EXPECT_EQ(uncloneable.nextItem(), nullptr);
  EXPECT_TRUE(game.log().contains("[TypedObjectPool] Failed to Instantiate a new copy of template: 'Plain'"));
}

}  // namespace
}  // namespace carom
