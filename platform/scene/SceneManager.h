#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Signal.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Scene.h"

namespace carom {

// Builds a scene's objects. Objects it creates land in the scene being loaded; their awake and
// onEnable run once the whole recipe has finished.
using SceneRecipe = std::function<void(Scene scene)>;

enum class LoadSceneMode { Single, Additive };

// Scenes as recipes registered by name; the build index is the registration order (0 is the
// start-up scene). Loads and unloads are requested at any time and carried out at the start of a
// later frame, before start and update, in request order. Main thread only.
class SceneManager {
 public:
  // A second recipe under the same name replaces the first (same index), with a warning.
  static int registerScene(std::string name, SceneRecipe recipe);
  static int sceneCountInBuildSettings();
  static std::string sceneNameAt(int buildIndex);

  // Single unloads every loaded scene (not the objects that survive loads) and makes the new one
  // active; Additive adds it beside the others. Loading a loaded scene again loads a second copy.
  // An unknown scene is logged and answers a failed, done operation.
  static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects on a later frame.
  static std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view name);
  // Loads the active scene again in Single mode: every object in it is new.
  static void reloadActiveScene();

  static Scene activeScene();
  // False (logged) unless the scene is loaded.
  static bool setActiveScene(Scene scene);
  // Loaded scenes, in load order (the scene that survives loads is not counted).
  static int sceneCount();
  static Scene sceneAt(int index);
  static Scene getSceneByName(std::string_view name);
  static Scene getSceneByBuildIndex(int buildIndex);

  // Raised once per finished load, after the scene's awake and onEnable, before its start.
  static Signal<Scene, LoadSceneMode>& sceneLoaded();
  static Signal<Scene>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Signal<Scene, Scene>& activeSceneChanged();

  // The running game's hooks.
  static void processPendingOperations();
  static void reset();
  static int sceneForNewObject();
  static int dontDestroyOnLoadHandle();
};

}  // namespace carom
