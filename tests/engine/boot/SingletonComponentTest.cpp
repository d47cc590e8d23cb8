/*
 * Checks how a singleton component class picks, replaces and gives up its single instance. The
 * first component created holds the place. When there is no holder, instance() logs that it is
 * searching and looks for an active component, returning null if none is found or once the
 * application is quitting. The tests create objects in a TestGame, step it where a frame has to
 * pass, and read the captured log.
 */
#include <gtest/gtest.h>

#include "engine/boot/SingletonComponent.h"
#include "engine/logging/KDebug.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Each test uses its own class: the quitting flag lasts for the process.
class FirstWins : public SingletonComponent<FirstWins> {};
class Replaced : public SingletonComponent<Replaced> {};
class Quitter : public SingletonComponent<Quitter> {};
class Missing : public SingletonComponent<Missing> {};
class Sleeper : public SingletonComponent<Sleeper> {};

class SingletonComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }
  TestGame test;
};

TEST_F(SingletonComponentTest, FirstCreatedKeepsThePlace) {
  auto* first = GameObject::create("first")->addComponent<FirstWins>();
  auto* second = GameObject::create("second")->addComponent<FirstWins>();
  EXPECT_EQ(FirstWins::instance(), first);
  // The answer has to be the same before and after a frame, so the second component may not take
  // over once it has been stepped.
  test.step();
  EXPECT_EQ(FirstWins::instance(), first);
  EXPECT_NE(second, nullptr);
  // The holder was known from its creation, so no search was needed.
  EXPECT_FALSE(test.log().contains("looking for one"));
}

TEST_F(SingletonComponentTest, DestroyedHolderIsReplacedByASearchLoggedOnce) {
  auto* first = GameObject::create("first")->addComponent<Replaced>();
  auto* other = GameObject::create("other")->addComponent<Replaced>();
  ASSERT_EQ(Replaced::instance(), first);
  destroy(first->gameObject());
  // A frame passes after destroy, so the lookup below meets a holder that is gone.
  test.step();
  EXPECT_EQ(Replaced::instance(), other);
  // The second call reuses what the first one found, which keeps the search message at a count of
  // 1.
  EXPECT_EQ(Replaced::instance(), other);
  EXPECT_EQ(test.log().count("[SingletonComponent] instance of Replaced is null, looking for one."), 1u);
}

TEST_F(SingletonComponentTest, MissingInstanceIsReportedAndNoneIsCreated) {
  EXPECT_EQ(Missing::instance(), nullptr);
  EXPECT_TRUE(test.log().contains("<color=#ff4747>[SingletonComponent] instance of Missing is null, looking for one."));
  EXPECT_TRUE(test.log().contains("[SingletonComponent] Could not locate a Missing. Add one to the scene."));
  // A direct search confirms that the failed lookup did not add a component itself.
  EXPECT_EQ(findObjectOfType<Missing>(true), nullptr);
}

TEST_F(SingletonComponentTest, InactiveComponentsAreNotFound) {
  GameObject* object = GameObject::create("asleep");
  // The object is switched off before the component is added, so the component never has an active
  // moment in which to claim the place.
  object->setActive(false);
  object->addComponent<Sleeper>();
  EXPECT_EQ(Sleeper::instance(), nullptr);
  object->setActive(true);
  // A failed lookup is not remembered: the same call succeeds once the object is active.
  EXPECT_NE(Sleeper::instance(), nullptr);
}

TEST_F(SingletonComponentTest, AnswersNoneOnceTheAppQuits) {
  Ref<Quitter> quitter(GameObject::create("quitter")->addComponent<Quitter>());
  ASSERT_EQ(Quitter::instance(), quitter.get());
  Application::quit();
  test.step();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(Quitter::instance(), nullptr);
}

}  // namespace
}  // namespace carom
