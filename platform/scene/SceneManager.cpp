/*
 * Queues scene loads and unloads, carries them out on a later frame, and keeps the bookkeeping in
 * one static state that Scene handles are looked up in. A request is stamped with its frame,
 * picked up by processPendingOperations once that frame has passed and run by loadNow or
 * unloadNow; its operation finishes after that. Scenes are known by integer handles counted up
 * from 1, with 0 meaning none. While a recipe runs, the state holds its scene's handle so that
 * sceneForNewObject can place new objects there.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

struct Registered {
  std::string name;
  SceneRecipe recipe;
};

struct LoadedScene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
};

struct Request {
  enum class Kind { Load, Unload };
  Kind kind = Kind::Load;
  int buildIndex = -1;
  int handle = 0;  // Unload
  LoadSceneMode mode = LoadSceneMode::Single;
  long requestFrame = 0;
  std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
  std::vector<Registered> registered;
  std::vector<LoadedScene> loaded;
  std::vector<Request> pending;
  LoadedScene keptAcrossLoads;  // handle 0 until first asked for
  int activeHandle = 0;
  int lastHandle = 0;
  int buildingHandle = 0;
  Signal<Scene, LoadSceneMode> loadedSignal;
  Signal<Scene> unloadedSignal;
  Signal<Scene, Scene> activeChangedSignal;
};

SceneState& state() {
  static SceneState instance;
  return instance;
}

// The kept scene lives outside the loaded list, so it is tested separately; its handle is 0 until
// created, hence the guard against 0. The pointer can go stale when the list changes.
const LoadedScene* findLoaded(int handle) {
  SceneState& s = state();
  if (handle != 0 && handle == s.keptAcrossLoads.handle) return &s.keptAcrossLoads;
  for (const LoadedScene& scene : s.loaded) {
    if (scene.handle == handle) return &scene;
  }
  return nullptr;
}

int indexOfName(std::string_view name) {
  const auto& registered = state().registered;
  for (std::size_t i = 0; i < registered.size(); ++i) {
    if (registered[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AsyncOperation> failedOperation(const std::string& message) {
  Log::error("[SceneManager] " + message);
  auto operation = std::make_shared<AsyncOperation>();
  operation->finish(true);
  return operation;
}

// The new handle is stored before the signal goes out, so handlers that ask for the active scene
// get the new one. Setting the same handle again raises nothing.
void setActive(int handle) {
  SceneState& s = state();
  if (s.activeHandle == handle) return;
  const Scene previous(s.activeHandle);
  s.activeHandle = handle;
  s.activeChangedSignal.emit(previous, Scene(handle));
}

void unloadNow(int handle) {
  SceneState& s = state();
  World& world = World::get();
  // Ids rather than pointers: should tearing down one root take another with it, the lookup below
  // finds nothing and skips it.
  std::vector<ObjectId> roots;
  for (const auto& object : world.objects()) {
    if (object && object->scene().handle() == handle && !object->transform()->parent()) {
      roots.push_back(object->objectId());
    }
  }
  for (ObjectId id : roots) {
    if (auto* object = static_cast<GameObject*>(Object::lookup(id))) world.destroyNow(*object);
  }
  std::erase_if(s.loaded, [handle](const LoadedScene& scene) { return scene.handle == handle; });
  // The entry is already gone, so the successor is the earliest loaded scene left: with 3 and 5
  // loaded and 3 active, unloading 3 activates 5, and unloading 5 then leaves 0.
  if (s.activeHandle == handle) setActive(s.loaded.empty() ? 0 : s.loaded.front().handle);
  s.unloadedSignal.emit(Scene(handle));
}

void loadNow(const Request& request) {
  SceneState& s = state();
  if (request.mode == LoadSceneMode::Single) {
    // Handles are copied first because unloadNow erases from the list being walked.
    std::vector<int> handles;
    for (const LoadedScene& scene : s.loaded) handles.push_back(scene.handle);
    for (int handle : handles) unloadNow(handle);
  }
  const Registered& entry = s.registered[static_cast<std::size_t>(request.buildIndex)];
  // Copied because a recipe may itself register scenes, which can move the entries or replace this
  // very recipe while it runs.
  const SceneRecipe recipe = entry.recipe;
  LoadedScene scene{++s.lastHandle, entry.name, request.buildIndex};
  s.loaded.push_back(scene);
  // Comes before the recipe, so handlers of the change run before it has built anything. An
  // Additive load takes over only when nothing is active.
  if (request.mode == LoadSceneMode::Single || s.activeHandle == 0) setActive(scene.handle);

  World& world = World::get();
  const int outerBuilding = s.buildingHandle;
  s.buildingHandle = scene.handle;
  world.beginConstruction();
  // A throwing recipe is logged but not undone: the scene stays loaded with whatever was built,
  // construction is still closed below, and the load is announced as usual.
  try {
    recipe(Scene(scene.handle));
  } catch (const std::exception& e) {
    Log::error("[SceneManager] scene '" + scene.name + "' failed to build: " + e.what());
  } catch (...) {
    Log::error("[SceneManager] scene '" + scene.name + "' failed to build");
  }
  // Restored before construction ends, so objects created while endConstruction runs normally go
  // to the active scene, which after an Additive load can be a different one.
  s.buildingHandle = outerBuilding;
  world.endConstruction();

  if (request.mode == LoadSceneMode::Single) Clock::instance().markLevelLoad();
  s.loadedSignal.emit(Scene(scene.handle), request.mode);
}

// The stamp holds a request back: made in frame 10, it runs in frame 11 at the earliest.
void enqueue(Request request) {
  request.requestFrame = Time::frameCount();
  state().pending.push_back(std::move(request));
}

}  // namespace

int SceneManager::registerScene(std::string name, SceneRecipe recipe) {
  SceneState& s = state();
  const int existing = indexOfName(name);
  if (existing >= 0) {
    Log::warning("[SceneManager] scene '" + name + "' was registered again; the new recipe wins");
    // The index stays the same, so scenes already loaded from it keep a valid buildIndex, and a
    // later reload builds with the new recipe.
    s.registered[static_cast<std::size_t>(existing)].recipe = std::move(recipe);
    return existing;
  }
  s.registered.push_back({std::move(name), std::move(recipe)});
  return static_cast<int>(s.registered.size() - 1);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().registered.size()); }

std::string SceneManager::sceneNameAt(int buildIndex) {
  const auto& registered = state().registered;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(registered.size())) return {};
  return registered[static_cast<std::size_t>(buildIndex)].name;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const int index = indexOfName(name);
  if (index < 0) return failedOperation("no scene named '" + std::string(name) + "'");
  return loadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    return failedOperation("no scene at build index " + std::to_string(buildIndex));
  }
  Request request;
  request.kind = Request::Kind::Load;
  request.buildIndex = buildIndex;
  request.mode = mode;
  request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  enqueue(std::move(request));
  return operation;
}

void SceneManager::loadScene(std::string_view name, LoadSceneMode mode) { loadSceneAsync(name, mode); }
void SceneManager::loadScene(int buildIndex, LoadSceneMode mode) { loadSceneAsync(buildIndex, mode); }

// The kept scene counts as loaded in findLoaded, so it has to be refused by its own test.
std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(Scene scene) {
  if (!scene.isLoaded() || scene.handle() == state().keptAcrossLoads.handle) {
    return failedOperation("cannot unload a scene that is not loaded");
  }
  Request request;
  request.kind = Request::Kind::Unload;
  request.handle = scene.handle();
  request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  enqueue(std::move(request));
  return operation;
}

// With several copies loaded, the earliest one goes. An unknown name gives handle 0, which the
// overload above reports as failed.
std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(std::string_view name) {
  return unloadSceneAsync(getSceneByName(name));
}

void SceneManager::reloadActiveScene() {
  const Scene active = activeScene();
  if (active.buildIndex() < 0) {
    Log::error("[SceneManager] the active scene was never registered, so it cannot be reloaded");
    return;
  }
  loadScene(active.buildIndex(), LoadSceneMode::Single);
}

Scene SceneManager::activeScene() { return Scene(state().activeHandle); }

bool SceneManager::setActiveScene(Scene scene) {
  const LoadedScene* loaded = findLoaded(scene.handle());
  if (!loaded || loaded == &state().keptAcrossLoads) {
    Log::error("[SceneManager] only a loaded scene can be made active");
    return false;
  }
  setActive(scene.handle());
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(state().loaded.size()); }

Scene SceneManager::sceneAt(int index) {
  const auto& loaded = state().loaded;
  if (index < 0 || index >= static_cast<int>(loaded.size())) return {};
  return Scene(loaded[static_cast<std::size_t>(index)].handle);
}

Scene SceneManager::getSceneByName(std::string_view name) {
  for (const LoadedScene& scene : state().loaded) {
    if (scene.name == name) return Scene(scene.handle);
  }
  return {};
}

Scene SceneManager::getSceneByBuildIndex(int buildIndex) {
  for (const LoadedScene& scene : state().loaded) {
    if (scene.buildIndex == buildIndex) return Scene(scene.handle);
  }
  return {};
}

Signal<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return state().loadedSignal; }
Signal<Scene>& SceneManager::sceneUnloaded() { return state().unloadedSignal; }
Signal<Scene, Scene>& SceneManager::activeSceneChanged() { return state().activeChangedSignal; }

void SceneManager::processPendingOperations() {
  SceneState& s = state();
  const long frame = Time::frameCount();
  // Due requests leave the queue before any of them runs, because recipes and handlers may queue
  // more; those carry the current frame's stamp and wait for a later one.
  std::vector<Request> due;
  std::erase_if(s.pending, [&](Request& request) {
    if (request.requestFrame >= frame) return false;
    due.push_back(std::move(request));
    return true;
  });
  // An unload looks its scene up again, since an earlier request, such as a Single load, may have
  // removed it. It then does nothing, yet its operation finishes without failure.
  for (const Request& request : due) {
    if (request.kind == Request::Kind::Load) {
      loadNow(request);
    } else if (findLoaded(request.handle)) {
      unloadNow(request.handle);
    }
    request.operation->finish();
  }
}

// lastHandle keeps counting, so a Scene held from before the reset cannot match one loaded after
// it.
void SceneManager::reset() {
  SceneState& s = state();
  s.registered.clear();
  s.loaded.clear();
  s.pending.clear();
  s.keptAcrossLoads = {};
  s.activeHandle = 0;
  s.buildingHandle = 0;
  s.loadedSignal.clear();
  s.unloadedSignal.clear();
  s.activeChangedSignal.clear();
}

// The scene being built wins over the active one. The unnamed scene is a normal list entry, so the
// next Single load unloads it; its handle is stored directly, without raising activeSceneChanged.
int SceneManager::sceneForNewObject() {
  SceneState& s = state();
  if (s.buildingHandle != 0) return s.buildingHandle;
  if (s.activeHandle == 0) {
    // Objects made before any scene loads go to an unnamed scene, as in an empty editor scene.
    s.loaded.push_back({++s.lastHandle, "Untitled", -1});
    s.activeHandle = s.lastHandle;
  }
  return s.activeHandle;
}

// Stays out of the loaded list, which spares its objects from Single loads and keeps it out of
// sceneCount and sceneAt.
int SceneManager::dontDestroyOnLoadHandle() {
  SceneState& s = state();
  if (s.keptAcrossLoads.handle == 0) s.keptAcrossLoads = {++s.lastHandle, "DontDestroyOnLoad", -1};
  return s.keptAcrossLoads.handle;
}

bool Scene::isValid() const { return findLoaded(handle_) != nullptr; }
bool Scene::isLoaded() const { return findLoaded(handle_) != nullptr; }

std::string Scene::name() const {
  const LoadedScene* scene = findLoaded(handle_);
  return scene ? scene->name : std::string();
}

int Scene::buildIndex() const {
  const LoadedScene* scene = findLoaded(handle_);
  return scene ? scene->buildIndex : -1;
}

std::vector<GameObject*> Scene::rootGameObjects() const {
  std::vector<GameObject*> roots;
  if (handle_ == 0) return roots;
  for (const auto& object : World::get().objects()) {
    if (object && object->scene().handle() == handle_ && !object->transform()->parent()) roots.push_back(object.get());
  }
  return roots;
}

// Walks the whole world and builds the list on each call.
std::size_t Scene::rootCount() const { return rootGameObjects().size(); }

}  // namespace carom
