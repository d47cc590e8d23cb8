/*
 * Checks when components receive their hooks as objects are created, switched, destroyed and
 * stepped through frames. Most tests attach LifecycleRecorder components that append to a shared
 * list of calls; the later ones count updates instead, which shows whether the frame list keeps
 * serving the right components while it changes. Others follow Ref handles past the death of their
 * objects. The call list is declared before the TestGame, so it outlives the game whose components
 * write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Calls = std::vector<std::string>;

// Only the calls of one frame, with fixed steps left out (they depend on the frame length).
Calls framePart(const Calls& calls, std::size_t from) {
  Calls part;
  for (std::size_t i = from; i < calls.size(); ++i) {
    if (calls[i].find("fixedUpdate") == std::string::npos) part.push_back(calls[i]);
  }
  return part;
}

TEST(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
  Calls calls;
  TestGame test;
  GameObject* object = GameObject::create("a");
  object->addComponent<LifecycleRecorder>(calls, "a");
  // Both calls are already there before any step, so addComponent itself makes them on an active
  // object.
  EXPECT_EQ(calls, (Calls{"a.awake", "a.onEnable"}));
  test.step();
  EXPECT_EQ(framePart(calls, 2), (Calls{"a.start", "a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, ObjectsCreatedEnabledDisabledAndDestroyedMidFrame) {
  Calls calls;
  TestGame test;
  GameObject* host = GameObject::create("host");
  auto* hostRecorder = host->addComponent<LifecycleRecorder>(calls, "host");
  GameObject* victim = GameObject::create("victim");
  victim->addComponent<LifecycleRecorder>(calls, "victim");
  GameObject* sleeper = GameObject::create("sleeper");
  sleeper->addComponent<LifecycleRecorder>(calls, "sleeper");
  // Switched off before its first frame, the sleeper has been awoken but not started, so its start
  // is still owed when it is switched on again.
  sleeper->setActive(false);
  GameObject* quiet = GameObject::create("quiet");
  auto* quietRecorder = quiet->addComponent<LifecycleRecorder>(calls, "quiet");
  test.step();

  bool done = false;
  hostRecorder->duringUpdate = [&] {
    // The callback stays installed for later frames. The exchange returns false the first time and
    // true from then on, so the changes are made once.
    if (std::exchange(done, true)) return;
    GameObject::create("born")->addComponent<LifecycleRecorder>(calls, "born");
    sleeper->setActive(true);
    destroy(victim);
    quietRecorder->setEnabled(false);
    // Separates what happens inside the calls above from what is put off. The victim's callbacks
    // come after this marker, while those of born, sleeper and quiet come before it.
    calls.push_back("after destroy");
  };
  const std::size_t mark = calls.size();
  test.step();
  // The new object starts next frame; the destroyed one skips its lateUpdate and goes at the sweep.
  EXPECT_EQ(framePart(calls, mark),
            (Calls{"host.update", "born.awake", "born.onEnable", "sleeper.onEnable", "quiet.onDisable", "after destroy",
                   "host.lateUpdate", "victim.onDisable", "victim.onDestroy"}));

  const std::size_t second = calls.size();
  test.step();
  // Starts follow the order of enabling, where born came first. Updates follow the order of
  // creation, so the sleeper, made earlier, runs before born.
  EXPECT_EQ(framePart(calls, second),
            (Calls{"born.start", "sleeper.start", "host.update", "sleeper.update", "born.update", "host.lateUpdate",
                   "sleeper.lateUpdate", "born.lateUpdate"}));
}

TEST(Lifecycle, AwakeWaitsForTheFirstActivationAndDisabledComponentsNeverStart) {
  Calls calls;
  TestGame test;
  GameObject* parent = GameObject::create("parent");
  parent->setActive(false);
  GameObject* child = GameObject::create("child", parent->transform());
  child->addComponent<LifecycleRecorder>(calls, "child");
  auto* off = child->addComponent<LifecycleRecorder>(calls, "off");
  // Disabled while its object is inactive and so before its awake has run.
  off->setEnabled(false);
  test.step();
  EXPECT_TRUE(calls.empty());

  parent->setActive(true);
  // Activation awakes both components, but only the enabled one gets onEnable. A disabled
  // component therefore still has its awake.
  EXPECT_EQ(calls, (Calls{"child.awake", "child.onEnable", "off.awake"}));
  test.step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "off.start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "off.update"), 0);

  calls.clear();
  parent->setActive(false);
  // The disabled component gets no onDisable, because it was never enabled.
  EXPECT_EQ(calls, (Calls{"child.onDisable"}));
  // The child's own switch is still on; it is inactive only through its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, DestroyImmediateRunsCallbacksChildrenIncludedAndRefsReadNone) {
  Calls calls;
  TestGame test;
  GameObject* parent = GameObject::create("parent");
  parent->addComponent<LifecycleRecorder>(calls, "parent");
  GameObject* child = GameObject::create("child", parent->transform());
  child->addComponent<LifecycleRecorder>(calls, "child");
  const Ref<GameObject> parentRef(parent);
  const Ref<LifecycleRecorder> childRecorder(child->getComponent<LifecycleRecorder>());
  calls.clear();

  destroyImmediate(parent);
  // The whole tree is disabled before anything in it is destroyed, with the parent ahead of the
  // child in both passes.
  EXPECT_EQ(calls, (Calls{"parent.onDisable", "child.onDisable", "parent.onDestroy", "child.onDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(childRecorder.get(), nullptr);
}

TEST(Lifecycle, RefReadsNoneAfterEndOfFrameDestructionEvenWhenTheSlotIsReused) {
  TestGame test;
  GameObject* object = GameObject::create("doomed");
  const Ref<GameObject> ref(object);
  destroy(object);
  EXPECT_EQ(ref.get(), object) << "destroy waits for the end of the frame";
  EXPECT_TRUE(object->isDestroying());
  test.step();
  EXPECT_FALSE(ref);

  // The freed slot goes to the next object; the old handle must not see it.
  GameObject* successor = GameObject::create("successor");
  // The index alone cannot tell the two objects apart, so a handle must compare more than the
  // index to read none here.
  EXPECT_EQ(successor->objectId().index, ref.id().index);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(successor));
  EXPECT_TRUE(ref == Ref<GameObject>(nullptr)) << "every none is equal";
  EXPECT_TRUE(Ref<GameObject>(successor) == successor);
  // Handles of different types are equal when they name the same object, here a Transform seen
  // through its base class.
  const Ref<Component> base(successor->transform());
  EXPECT_TRUE(base == Ref<Transform>(successor->transform()));
}

// Handles keep finding their objects while thousands more are made and the table grows.
TEST(Lifecycle, RefsFindTheirObjectsAcrossTheGrowthOfTheObjectTable) {
  TestGame test;
  GameObject* first = GameObject::create("first");
  const Ref<GameObject> firstRef(first);
  std::vector<Ref<GameObject>> refs;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 5000; ++i) {
    objects.push_back(GameObject::create("many"));
    refs.emplace_back(objects.back());
  }
  EXPECT_EQ(firstRef.get(), first);
  // A stride of 499 samples eleven handles from index 0 to 4990, spread over the whole run of
  // creations.
  for (std::size_t i = 0; i < objects.size(); i += 499) EXPECT_EQ(refs[i].get(), objects[i]);
  destroyImmediate(objects.back());
  EXPECT_FALSE(refs.back());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Calls calls;
  TestGame test;
  GameObject* object = GameObject::create("object");
  auto* recorder = object->addComponent<LifecycleRecorder>(calls, "r");
  // Both calls are made before the first step. The recorder goes at the end of that frame without
  // an update, while the Transform is refused with a log message and stays.
  destroy(recorder);
  destroy(object->transform());
  test.step();
  EXPECT_EQ(object->getComponent<LifecycleRecorder>(), nullptr);
  EXPECT_NE(object->transform(), nullptr);
  EXPECT_TRUE(test.log().contains("a Transform cannot be destroyed"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.update"), 0);
  EXPECT_EQ(calls.back(), "r.onDestroy");
}

// Activating the parent walks its children, and the first child's onEnable removes the next one
// during that walk. The walk must cope with the list shrinking and must not go on to awake the
// removed child.
TEST(Lifecycle, AnOnEnableThatDestroysASiblingDuringActivationIsSafe) {
  class SiblingKiller : public Component {
   protected:
    void onEnable() override {
      if (Transform* next = transform()->parent()->find("next")) destroyImmediate(next->gameObject());
    }
  };
  Calls calls;
  TestGame test;
  GameObject* parent = GameObject::create("parent");
  parent->setActive(false);
  // Created first, so it is reached before its sibling. Its onEnable has not run yet, because the
  // parent is inactive.
  GameObject::create("first", parent->transform())->addComponent<SiblingKiller>();
  GameObject::create("next", parent->transform())->addComponent<LifecycleRecorder>(calls, "next");
  parent->setActive(true);
  EXPECT_EQ(parent->transform()->childCount(), 1u);
  EXPECT_TRUE(calls.empty()) << "a never-awoken object gets no destruction callbacks";
}

TEST(Lifecycle, ApplicationSignalsReachActiveComponents) {
  Calls calls;
  TestGame test;
  GameObject::create("on")->addComponent<LifecycleRecorder>(calls, "on");
  GameObject* off = GameObject::create("off");
  off->addComponent<LifecycleRecorder>(calls, "off");
  off->setActive(false);
  calls.clear();
  Application::setPaused(true);
  Application::setFocused(false);
  // The repeated call changes nothing, so only one blur is expected.
  Application::setFocused(false);
  EXPECT_EQ(calls, (Calls{"on.pause", "on.blur"}));
}

TEST(Lifecycle, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
  class Thrower : public Component {
   protected:
    void update() override { throw std::runtime_error("boom"); }
  };
  Calls calls;
  TestGame test;
  // Added before the good component, so its exception comes first and would cost the other its
  // update if it ended the pass.
  GameObject::create("bad")->addComponent<Thrower>();
  GameObject::create("good")->addComponent<LifecycleRecorder>(calls, "good");
  test.step();
  EXPECT_TRUE(test.log().contains("update failed: boom"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "good.update"), calls.end());
}

// Counts the updates it gets; it leaves lateUpdate and fixedUpdate to the base.
class UpdateCounter : public Component {
 public:
  int updates = 0;

 protected:
  void update() override { ++updates; }
};

// Overrides no hook at all, so it can drop out of the per-frame calls.
class Idle : public Component {};

// Components whose class never uses a hook stop being called; the rest keep their updates while
// neighbours in the frame list come and go.
TEST(Lifecycle, UpdatesReachEveryComponentThatUsesThemAsOthersComeAndGo) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  object->addComponent<Idle>();
  auto* first = object->addComponent<UpdateCounter>();
  auto* doomed = object->addComponent<Idle>();
  auto* second = object->addComponent<UpdateCounter>();
  test.step();
  test.step();
  destroy(doomed);
  test.step();
  auto* late = object->addComponent<UpdateCounter>();
  object->addComponent<Idle>();
  test.step();
  test.step();
  // Five steps ran in all, and the two early counters missed none of them although a neighbour
  // between them was destroyed after the second. The late one was added after the third step and
  // saw two.
  EXPECT_EQ(first->updates, 5);
  EXPECT_EQ(second->updates, 5);
  EXPECT_EQ(late->updates, 2);
}

// A started component gets its updates only while it and its object are on.
TEST(Lifecycle, UpdatesFollowEnabledAndActiveAsTheyAreSwitched) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  auto* counter = object->addComponent<UpdateCounter>();
  test.step();
  counter->setEnabled(false);
  test.step();
  counter->setEnabled(true);
  test.step();
  object->setActive(false);
  test.step();
  object->setActive(true);
  test.step();
  // Of the five steps, the first, third and fifth ran with both component and object on.
  EXPECT_EQ(counter->updates, 3);
}

// As the sweep closes the gaps destroyed components leave in the frame list, the rest move down
// and keep their updates, and the ones switched off stay off until switched on again.
TEST(Lifecycle, UpdatesStayWithTheirComponentsAsTheFrameListClosesItsGaps) {
  constexpr int kCount = 200;
  TestGame test;
  GameObject* object = GameObject::create("host");
  std::vector<UpdateCounter*> counters;
  for (int i = 0; i < kCount; ++i) counters.push_back(object->addComponent<UpdateCounter>());
  test.step();
  std::vector<bool> doomed(kCount);
  std::vector<bool> off(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Every third component goes, plus the unbroken run from 60 to 129, so the sweep meets single
    // gaps as well as a long one.
    doomed[i] = i % 3 == 0 || (i >= 60 && i < 130);
    // Takes survivors only: 1 and 11 are switched off, but 6 is already doomed.
    off[i] = !doomed[i] && i % 5 == 1;
    if (doomed[i]) destroy(counters[i]);
    if (off[i]) counters[i]->setEnabled(false);
  }
  // The sweep at the end of the first step removes the doomed components; the second step runs
  // over what is left. Their pointers in counters are dead from then on, which is why the loops
  // below skip them.
  test.step();
  test.step();
  for (int i = 0; i < kCount; ++i) {
    if (!doomed[i]) {
      // Those left on have updated in all three steps, those switched off only in the first.
      EXPECT_EQ(counters[i]->updates, off[i] ? 1 : 3) << i;
    }
  }
  for (int i = 0; i < kCount; ++i) {
    if (off[i]) counters[i]->setEnabled(true);
  }
  test.step();
  for (int i = 0; i < kCount; ++i) {
    if (!doomed[i]) {
      // One more step with everything on adds one to each: 4 for those never switched off, 2 for
      // the others.
      EXPECT_EQ(counters[i]->updates, off[i] ? 2 : 4) << i;
    }
  }
}

// Turns other components on or off from its own update.
class Switcher : public Component {
 public:
  std::vector<UpdateCounter*> turnOn;
  std::vector<UpdateCounter*> turnOff;

 protected:
  void update() override {
    for (UpdateCounter* counter : turnOn) counter->setEnabled(true);
    for (UpdateCounter* counter : turnOff) counter->setEnabled(false);
  }
};

// An update that switches components later in the frame list, near it and far from it, decides
// whether they get their update in the same pass.
TEST(Lifecycle, AnUpdateThatSwitchesLaterComponentsDecidesTheirUpdateInTheSamePass) {
  TestGame test;
  GameObject* object = GameObject::create("host");
  // Added first, so its update runs ahead of the counters it switches.
  auto* switcher = object->addComponent<Switcher>();
  std::vector<UpdateCounter*> counters;
  for (int i = 0; i < 80; ++i) {
    object->addComponent<Idle>();
    counters.push_back(object->addComponent<UpdateCounter>());
  }
  // The switcher's lists are still empty here, so every counter gets exactly one update.
  test.step();
  for (std::size_t i = 0; i < counters.size(); ++i) {
    // Even counters start off and are turned on during the pass; odd ones start on and are turned
    // off.
    if (i % 2 == 0) {
      counters[i]->setEnabled(false);
      switcher->turnOn.push_back(counters[i]);
    } else {
      switcher->turnOff.push_back(counters[i]);
    }
  }
  test.step();
  // Even counters were turned on before the pass reached them and get a second update. Odd ones
  // were turned off in time and stay at 1.
  for (std::size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->updates, i % 2 == 0 ? 2 : 1) << i;
}

}  // namespace
}  // namespace carom
