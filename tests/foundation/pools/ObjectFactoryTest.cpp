/*
 * Follows pooled objects from template to copy and back. The factory finds a template by name and
 * hands out a copy; the copy's pooling component returns it, by call or after its time to live,
 * and the next request gets the same object again. The tests watch the active and pooled counts,
 * the reuse index and the log. One test uses a pool without a factory to show what copies do once
 * the pool is gone. Steps of 60 frames make one second.
 */
#include "foundation/pools/ObjectFactory.h"

#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pools/ComponentThatPools.h"
#include "foundation/pools/ObjectFactoryBooter.h"
#include "foundation/pools/PoolableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// A pooled object that asks to be destroyed instead of parked.
class Disposable : public ComponentThatPools {
 public:
  bool OnEnterPool(ComponentObjectPool&) override { return false; }
};

// A factory with two templates built from recipes and parked inactive under it, plus an empty slot.
class ObjectFactoryTest : public ::testing::Test {
 protected:
  // The factory's bootstrap comes last because it goes through the list of templates. The empty
  // slot directly follows `FireSpark`, which is why the warning about it names that template.
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    Templates::add("Spark", [](GameObject& root) { root.addComponent<PoolableObject>()->timeToLive = 2.0f; });
    Templates::add("Note", [](GameObject& root) { root.addComponent<Disposable>(); });
    factory = GameObject::create("ObjectFactory")->addComponent<ObjectFactory>();
    spark = template_("Spark", "FireSpark");
    factory->listOfTemplates.emplace_back();
    factory->listOfTemplates.emplace_back(template_("Note", "Note"));
    factory->bootstrap();
  }
  void TearDown() override {
    Templates::clear();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }
  // The object gets a name other than its recipe's, so lookups are shown to use the template's
  // name. It is switched off so that the template itself takes no part in the game, and it is
  // added to the factory's list here.
  GameObject* template_(const char* recipe, const char* name) {
    GameObject* object = instantiate(recipe, factory->transform());
    object->setName(name);
    object->setActive(false);
    factory->listOfTemplates.emplace_back(object);
    return object;
  }

  TestGame game;
  ObjectFactory* factory = nullptr;
  GameObject* spark = nullptr;
};

TEST_F(ObjectFactoryTest, NamesMatchInAnyCaseAndUnknownNamesAreLogged) {
  EXPECT_TRUE(game.log().contains("NULL TEMPLATE IN OBJECT FACTORY! (right after: 'FireSpark')"));
  EXPECT_EQ(factory->templateWithName("firespark"), spark);
  EXPECT_EQ(factory->templateWithName("FIRESPARK"), spark);
  EXPECT_EQ(factory->pooledObject("Smoke"), nullptr);
  EXPECT_TRUE(game.log().contains("[ObjectFactory] Cannot find template with name: 'Smoke'. Returning null"));
}

TEST_F(ObjectFactoryTest, AReturnedCopyIsReusedUnderItsTemplatesKey) {
  // Asked for in another case, the copy still carries the template's own name, and it is counted
  // under that template.
  GameObject* copy = factory->pooledObject("fireSpark");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "FireSpark");
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(factory->activeObjectsCount(spark), 1);
  auto* pooling = copy->getComponent<PoolableObject>();
  EXPECT_EQ(pooling->reuseIndex, 0);

  pooling->returnSelfToPool();
  EXPECT_FALSE(copy->activeSelf());
  // A parked copy hangs under the factory, inactive.
  EXPECT_EQ(copy->transform()->parent(), factory->transform());
  EXPECT_EQ(factory->pooledObjectsCount(spark), 1);
  EXPECT_EQ(factory->activeObjectsCount(spark), 0);

  // The same object comes back, and its reuse index goes from 0 to 1.
  EXPECT_EQ(factory->pooledObject(spark), copy);
  EXPECT_EQ(pooling->reuseIndex, 1);
  EXPECT_EQ(factory->pooledObjectsCount(spark), 0);
}

TEST_F(ObjectFactoryTest, ADoubleReturnIsIgnoredSoTheObjectIsNeverHandedOutTwice) {
  GameObject* copy = factory->pooledObject("FireSpark");
  factory->returnPooledObject(copy);
  // If the second return were accepted, the object would be parked twice and two callers would
  // share it. The count stays at 1, the next request gets the copy and the one after that gets a
  // new object.
  factory->returnPooledObject(copy);
  EXPECT_TRUE(game.log().contains("returnObject() ignored 'FireSpark': it is not handed out by this pool"));
  EXPECT_EQ(factory->pooledObjectsCount(spark), 1);
  EXPECT_EQ(factory->pooledObject("FireSpark"), copy);
  EXPECT_NE(factory->pooledObject("FireSpark"), copy);
}

TEST_F(ObjectFactoryTest, ObjectsWithoutThePoolingComponentChangeNothing) {
  GameObject* plain = GameObject::create("Plain");
  factory->returnPooledObject(plain);
  EXPECT_TRUE(game.log().contains("Universal Object Pool only works with types that inherit from ComponentThatPools: [Plain]"));
  EXPECT_TRUE(plain->activeSelf());
  // An object without the component cannot serve as a template either: the answer is null and no
  // count changes.
  EXPECT_EQ(factory->pooledObject(plain), nullptr);
  EXPECT_EQ(factory->pooledObjectsCount(plain), 0);
}

TEST_F(ObjectFactoryTest, RefusingTheEnterHookDestroysTheObject) {
  GameObject* note = factory->pooledObject("note");
  // A Ref turns empty when its object is destroyed, which a plain pointer cannot show. The check
  // comes after a step, which gives the destruction time to happen.
  const Ref<GameObject> noteRef(note);
  factory->returnPooledObject(note);
  game.step();
  EXPECT_FALSE(noteRef);
  EXPECT_EQ(factory->pooledObjectsCount(factory->templateWithName("Note")), 0);
}

TEST(ComponentObjectPool, ReturnAllParksEveryHandedOutObjectWithoutItsHooks) {
  TestGame game;
  Templates::add("Bit", [](GameObject& root) { root.addComponent<ComponentThatPools>(); });
  GameObject* source = instantiate("Bit");
  source->setName("Bit");
  source->setActive(false);
  // Held by a shared pointer so that the test can end the pool while a copy is still out.
  auto pool = std::make_shared<ComponentObjectPool>();
  GameObject* first = pool->nextObjectThatMatches(source);
  GameObject* second = pool->nextObjectThatMatches(source);
  ASSERT_NE(first, second);
  pool->returnAllObjects();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  // Still 0, since neither object has been handed out a second time. Afterwards the one handed out
  // first is also the first to be reused.
  EXPECT_EQ(first->getComponent<ComponentThatPools>()->reuseIndex, 0);
  EXPECT_EQ(pool->pooledObjectsCount(source), 2);
  EXPECT_EQ(pool->activeObjectsCount(source), 0);
  EXPECT_EQ(pool->nextObjectThatMatches(source), first);

  // Once the pool is gone a copy destroys itself instead of returning.
  const Ref<GameObject> orphan(first);
  pool.reset();
  orphan->getComponent<ComponentThatPools>()->returnSelfToPool();
  game.step();
  EXPECT_FALSE(orphan);
  Templates::clear();
}

TEST_F(ObjectFactoryTest, TimeToLiveReturnsTheCopyOnScaledTimeAndAnEarlyReturnCancelsIt) {
  GameObject* copy = factory->pooledObject("FireSpark");
  // The time to live is 2 s, or 120 frames. 60 frames use half of it, the 120 frames at scale 0
  // use none, and 62 more bring it to 122, just past the end.
  game.step(60);  // one second
  EXPECT_TRUE(copy->activeSelf());
  Time::setTimeScale(0);
  game.step(120);
  EXPECT_TRUE(copy->activeSelf());  // game time stood still
  Time::setTimeScale(1);
  game.step(62);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(factory->pooledObjectsCount(spark), 1);

  GameObject* again = factory->pooledObject("FireSpark");
  // The copy is returned after 30 frames and handed out again at once. A wait left over from the
  // first use would end 90 frames later, within the 100 stepped below, and park the object too
  // early. The new wait ends between frame 100 and 125.
  game.step(30);
  again->getComponent<PoolableObject>()->returnSelfToPool();
  GameObject* third = factory->pooledObject("FireSpark");
  ASSERT_EQ(third, again);
  game.step(100);  // the first wait was cancelled: only the new 2 s count
  EXPECT_TRUE(third->activeSelf());
  game.step(25);
  EXPECT_FALSE(third->activeSelf());
  // A leftover wait returning an object already parked would have logged this word.
  EXPECT_FALSE(game.log().contains("ignored"));
}

TEST_F(ObjectFactoryTest, TheBooterWaitsWithoutAFactory) {
  // Removed within the call, so the booter finds no factory. `factory` must not be used after
  // this, and TearDown does not touch it.
  destroyImmediate(factory->gameObject());
  auto* booter = GameObject::create("Booter")->addComponent<ObjectFactoryBooter>();
  bool completed = false;
  booter->bootstrap(BootCompletion("booter", [&] { completed = true; }));
  // The completion is held back, so a boot that waits on it does not go on without a factory.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(game.log().contains("[ObjectFactoryBooter] Cannot find ObjectFactory to boot it."));
}

}  // namespace
}  // namespace carom
