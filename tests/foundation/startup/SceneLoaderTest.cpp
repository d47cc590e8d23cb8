/*
 * Runs the scene loader on two tiny scenes to check how it deals with a scene that is already
 * loaded, a second loader and an empty list. The fixture registers the scenes, and addLoader fills
 * in a loader before the next step lets it start. A line from the boot controller in "Second" is
 * the sign that the loader has handed over.
 */
#include "engine/boot/BootController.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/foundation/startup/StartupFixture.h"

namespace carom {
namespace {

// A loader over two small scenes; the second holds a boot controller with an empty chain.
class SceneLoaderTest : public StartupFixture {
 protected:
  SceneLoaderTest() {
    SceneManager::registerScene("First", [](Scene) { GameObject::create("First Object"); });
    SceneManager::registerScene("Second", [](Scene) { GameObject::create("Boot")->addComponent<BootController>(); });
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  }
  BootSceneLoader* addLoader(std::vector<std::string> scenes, bool allAtOnce) {
    GameObject* object = GameObject::create("Loader");
    auto* loader = object->addComponent<BootSceneLoader>();
    loader->scenesToBoot = std::move(scenes);
    loader->loadAllScenesAtOnce = allAtOnce;
    loader->defaultActiveScene = "Second";
    loader->loadTimeLogLevel = 2;
    return loader;
  }
  // Each comparison adds 0 or 1, so a scene loaded twice gives 2 and a missing one gives 0.
  int loadedCopies(std::string_view name) {
    int copies = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) copies += SceneManager::sceneAt(i).name() == name;
    return copies;
  }
};

TEST_F(SceneLoaderTest, OneAfterAnotherASceneAlreadyLoadedCountsAsLoadedAtOnce) {
  // "First" is in place before the loader exists, so the loader must count it as done and not load
  // a second copy.
  ASSERT_TRUE(game.loadScene("First", LoadSceneMode::Additive));
  addLoader({"First", "Second"}, false);
  ASSERT_TRUE(game.stepUntil([&] { return game.log().contains("[BOOT] chain is empty"); }, 20));
  EXPECT_EQ(loadedCopies("First"), 1);
  EXPECT_EQ(loadedCopies("Second"), 1);
  // "First" leaves the waiting list at once and "Second" follows, so the list shrinks to one name
  // and then to none. A load time is logged for both.
  EXPECT_TRUE(game.log().contains("scenesWaitingToBeBooted: [\"Second\"]"));
  EXPECT_TRUE(game.log().contains("scenesWaitingToBeBooted: []"));
  EXPECT_TRUE(game.log().contains("[BootSceneLoader] Load time for 'First' was: "));
  EXPECT_TRUE(game.log().contains("[BootSceneLoader] Load time for 'Second' was: "));
  EXPECT_EQ(SceneManager::activeScene().name(), "Second");
}

TEST_F(SceneLoaderTest, ASecondLoaderRemovesItselfAndAnEmptyListNeverHandsOver) {
  addLoader({}, true);
  addLoader({}, true);
  game.step(5);
  const std::vector<BootSceneLoader*> left = findObjectsOfType<BootSceneLoader>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.front()->bootstrapped);
  // The extra steps leave time for a late hand-over, which must not come when there was no scene
  // to load.
  game.step(10);
  EXPECT_EQ(game.log().count("[BootSceneLoader] Starting everything now..."), 1u);
  EXPECT_FALSE(game.log().contains("[BOOT]"));
  EXPECT_FALSE(game.log().contains("Load time for"));
}

}  // namespace
}  // namespace carom
