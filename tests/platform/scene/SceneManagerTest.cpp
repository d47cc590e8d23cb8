/*
 * Registers small scene recipes, loads and unloads them through SceneManager, and checks when
 * objects, handles and events change. SceneManager is reached through static calls, so each test
 * creates its TestGame before it registers anything. Asynchronous requests finish during a later
 * step(), while test.loadScene() has the scene ready when it returns. The last test covers
 * SceneEvent, which keeps handlers that belong to scene data apart from listeners added at run
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Has no behaviour of its own; looking it up by type tells whether a recipe has run.
class Marker : public Component {};

void buildOneMarker(Scene) { GameObject::create("marker")->addComponent<Marker>(); }

TEST(SceneManager, ALoadFinishesOnALaterFrameAndRaisesTheLoadedEventOnce) {
  // Declared before the game, so it outlives the game whose event handler writes to it.
  std::vector<std::string> loaded;
  TestGame test;
  SceneManager::registerScene("Menu", buildOneMarker);
  SceneManager::sceneLoaded().connect([&](Scene scene, LoadSceneMode) { loaded.push_back(scene.name()); });

  test.step();
  const auto operation = SceneManager::loadSceneAsync("Menu");
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(findObjectOfType<Marker>(), nullptr);
  // Taken after the request, so the check below pins the load to the very next frame.
  const long requested = Time::frameCount();

  test.step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(Time::frameCount(), requested + 1);
  EXPECT_NE(findObjectOfType<Marker>(), nullptr);
  // Extra frames would show up a loaded event raised again, and they give the level clock
  // something to count: 3 steps of 1/60 s, starting from the frame that finished the load.
  test.step(3);
  EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0 / 60, 1e-9);
  EXPECT_EQ(SceneManager::activeScene().name(), "Menu");
}

TEST(SceneManager, ReloadingBuildsNewObjectsAndOldRefsReadNone) {
  // The recorders write to this vector, also when they are destroyed, so it must outlive the game.
  std::vector<std::string> calls;
  TestGame test;
  SceneManager::registerScene(
      "Startup", [&](Scene) { GameObject::create("root")->addComponent<LifecycleRecorder>(calls, "root"); });
  ASSERT_TRUE(test.loadScene("Startup"));
  // A Ref turns false once its object is destroyed; a raw pointer kept across the reload would
  // dangle.
  const Ref<LifecycleRecorder> first(findObjectOfType<LifecycleRecorder>());
  ASSERT_TRUE(first);

  // Scenes can be loaded by index as well; 0 is the only one registered here.
  SceneManager::loadScene(0);
  test.step();
  const Ref<LifecycleRecorder> second(findObjectOfType<LifecycleRecorder>());
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  // One onDestroy and two awakes: the old object ended once and the new one started once. A single
  // scene remains because a plain load replaces what was there.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.onDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.awake"), 2);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST(SceneManager, AdditiveLoadsUnloadAndObjectsThatSurviveLoads) {
  TestGame test;
  SceneManager::registerScene("Base", buildOneMarker);
  SceneManager::registerScene("Overlay", [](Scene) { GameObject::create("overlay"); });
  ASSERT_TRUE(test.loadScene("Base"));
  GameObject* keeper = GameObject::create("keeper");
  GameObject* child = GameObject::create("child", keeper->transform());
  // Called on the child, not the root, to check that the request reaches the whole tree.
  child->dontDestroyOnLoad();
  const Ref<GameObject> keeperRef(keeper);

  ASSERT_TRUE(test.loadScene("Overlay", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::activeScene().name(), "Base") << "an additive load leaves the active scene";
  const Scene overlay = SceneManager::getSceneByName("Overlay");
  // Counted before "new" is created below, since that object becomes a second root of this scene.
  EXPECT_EQ(overlay.rootCount(), 1u);
  // New objects are placed in the active scene, so "new" lands in Overlay. When Overlay is
  // unloaded, Base has to become active again.
  EXPECT_TRUE(SceneManager::setActiveScene(overlay));
  EXPECT_EQ(GameObject::create("new")->scene(), overlay);

  const auto unload = SceneManager::unloadSceneAsync("Overlay");
  test.step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(overlay.isValid());
  EXPECT_EQ(GameObject::find("overlay"), nullptr);
  EXPECT_EQ(SceneManager::activeScene().name(), "Base");

  ASSERT_TRUE(test.loadScene("Base"));
  EXPECT_TRUE(keeperRef) << "the root of an object kept across loads survives with it";
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
}

TEST(SceneManager, UnknownScenesAndFailingRecipesAreLogged) {
  TestGame test;
  SceneManager::registerScene("Broken", [](Scene) {
    GameObject::create("made before the failure");
    throw std::runtime_error("missing setting");
  });
  const auto missing = SceneManager::loadSceneAsync("Nowhere");
  // An unknown name needs no frame: the operation comes back already done and marked as failed.
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->failed());
  EXPECT_TRUE(test.log().contains("no scene named 'Nowhere'"));
  // A recipe that throws still counts as loaded. The exception goes to the log and the objects
  // made before it stay.
  EXPECT_TRUE(test.loadScene("Broken"));
  EXPECT_TRUE(test.log().contains("missing setting"));
  EXPECT_NE(GameObject::find("made before the failure"), nullptr);
}

TEST(SceneManager, SceneRecipesAwakeTogetherAfterTheWholeSceneIsBuilt) {
  class NeedsNeighbour : public Component {
   public:
    bool sawMarker = false;

   protected:
    void awake() override { sawMarker = GameObject::find("marker") != nullptr; }
  };
  TestGame test;
  // The component is added before the marker exists, so it can find the marker only if awake waits
  // until the recipe has returned.
  SceneManager::registerScene("Level", [](Scene) {
    GameObject::create("first")->addComponent<NeedsNeighbour>();
    GameObject::create("marker");
  });
  ASSERT_TRUE(test.loadScene("Level"));
  EXPECT_TRUE(findObjectOfType<NeedsNeighbour>()->sawMarker);
}

class Booter : public Component {
 public:
  void booted(int stage) { stages.push_back(stage); }
  std::vector<int> stages;
};

TEST(SceneEvent, SceneDataHandlersThenRunTimeListenersAndDeadTargetsAreSkipped) {
  TestGame test;
  SceneEvent<int> event;
  auto* first = GameObject::create("a")->addComponent<Booter>();
  auto* gone = GameObject::create("b")->addComponent<Booter>();
  event.addPersistentHandler(first, &Booter::booted);
  event.addPersistentHandler(gone, &Booter::booted);
  std::vector<int> heard;
  const auto id = event.addListener([&](int stage) { heard.push_back(stage); });
  // The handler stays registered after its target is destroyed: invoke() passes over it, yet
  // persistentHandlerCount() still gives 2.
  destroyImmediate(gone->gameObject());

  event.invoke(1);
  event.removeListener(id);
  // Clears run-time listeners only. The first target therefore receives both 1 and 2, while the
  // listener hears just 1.
  event.removeAllListeners();
  event.invoke(2);
  EXPECT_EQ(first->stages, (std::vector<int>{1, 2}));
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_EQ(event.persistentHandlerCount(), 2u);
}

}  // namespace
}  // namespace carom
