/*
 * Polls in update() until the boot may start, gives way if another loader is active, and then runs
 * a chain of callbacks: flag loader, scene loads, hand-over. scenesWaitingToBeBooted drives the
 * middle part: sceneDidLoad() takes names off it, and the hand-over is scheduled once it is empty.
 * Scenes load either all at once or one after another, each finished scene then requesting the
 * next.
 */
#include "foundation/startup/BootSceneLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/boot/BootController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {

bool BootSceneLoader::shouldLoadScene(const Scene& scene) const {
  return std::find(scenesToBoot.begin(), scenesToBoot.end(), scene.name()) != scenesToBoot.end();
}

void BootSceneLoader::update() {
  if (!bootstrapped && !leaving_ && Time::frameCount() > 1) bootstrap();
}

// Loaders that have already given way do not count. Of two loaders, the first to ask sees the
// other and sets leaving_; the second then finds no rival and boots.
bool BootSceneLoader::anotherLoaderIsRunning() const {
  const std::vector<BootSceneLoader*> loaders = findObjectsOfType<BootSceneLoader>();
  return std::any_of(loaders.begin(), loaders.end(),
                     [this](const BootSceneLoader* loader) { return loader != this && !loader->leaving_; });
}

void BootSceneLoader::bootstrap() {
  if (anotherLoaderIsRunning()) {
    leaving_ = true;
    destroy(gameObject());
    return;
  }
  // Set before the flag loader runs, so update() does not start a second boot while the completion
  // is outstanding.
  bootstrapped = true;
  BuildTimeFlagLoader* flags = buildTimeFlagLoader.get();
  if (flags == nullptr) {
    KDebug::LogError("[BootSceneLoader] No BuildTimeFlagLoader set");
    // A missing flag loader costs only the flags; the scenes still load.
    startBootLoad();
    return;
  }
  const Ref<BootSceneLoader> self(this);
  flags->bootstrap(BootCompletion("BuildTimeFlagLoader.bootstrap", [self] {
    if (BootSceneLoader* loader = self.get()) loader->startBootLoad();
  }));
}

void BootSceneLoader::startBootLoad() {
  KDebug::LogBlue("[BootSceneLoader] Starting everything now...");
  scenesWaitingToBeBooted = scenesToBoot;
  const Ref<BootSceneLoader> self(this);
  sceneLoadedConnection_ = SceneManager::sceneLoaded().connect([self](Scene scene, LoadSceneMode) {
    if (BootSceneLoader* loader = self.get()) loader->sceneDidLoad(scene);
  });
  if (loadAllScenesAtOnce) {
    // Walks scenesToBoot, not the waiting list, because a scene that is already loaded makes
    // sceneDidLoad() erase from the waiting list during this loop.
    for (const std::string& name : scenesToBoot) bootScene(name);
  } else if (!scenesWaitingToBeBooted.empty()) {
    bootScene(scenesWaitingToBeBooted.front());
  }
}

void BootSceneLoader::bootScene(const std::string& sceneName) {
  if (loadTimeLogLevel > 0) loadTimeStopwatch_ = std::chrono::steady_clock::now();
  const Scene existing = SceneManager::getSceneByName(sceneName);
  // A scene that is already loaded is not requested again, so its completion is reported by a
  // direct call.
  if (existing.isValid() && existing.isLoaded()) {
    sceneDidLoad(existing);
    return;
  }
  SceneManager::loadSceneAsync(sceneName, LoadSceneMode::Additive);
}

void BootSceneLoader::sceneDidLoad(Scene scene) {
  lastLoadedScene_ = scene.name();
  const auto waiting = std::find(scenesWaitingToBeBooted.begin(), scenesWaitingToBeBooted.end(), lastLoadedScene_);
  if (waiting != scenesWaitingToBeBooted.end()) scenesWaitingToBeBooted.erase(waiting);
  KDebug::LogOrange("[BootSceneLoader] sceneDidLoad: scenesWaitingToBeBooted: " +
                    SystemHelper::listToString(scenesWaitingToBeBooted));
  if (scenesWaitingToBeBooted.empty()) {
    AnimationHelper::playOnNextFrame(this, [this] { handOver(); });
  } else if (!loadAllScenesAtOnce) {
    // One by one with A and B: A finishes, is logged, and B is requested; B finishes, the list is
    // empty, and handOver() logs B.
    logLoadTime(lastLoadedScene_);
    bootScene(scenesWaitingToBeBooted.front());
  }
}

void BootSceneLoader::handOver() {
  BootController* bootController = findObjectOfType<BootController>();
  SceneManager::setActiveScene(SceneManager::getSceneByName(defaultActiveScene));
  logLoadTime(loadAllScenesAtOnce ? "scene loading" : lastLoadedScene_);
  if (bootController == nullptr) {
    KDebug::LogError("[BootSceneLoader] Cannot find the BootController; the start-up stops here");
    // Returning here also skips the removal below, so this object stays.
    return;
  }
  bootController->bootLoadDidComplete();
  AnimationHelper::playOnNextFrame(this, [this] { destroy(gameObject()); });
}

void BootSceneLoader::logLoadTime(const std::string& stage) const {
  if (loadTimeLogLevel <= 0) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loadTimeStopwatch_).count();
  const std::string line = fmt::format("[BootSceneLoader] Load time for '{}' was: {:.2f}s", stage, seconds);
  if (loadTimeLogLevel == 1) {
    Log::info(line);
  } else if (loadTimeLogLevel == 2) {
    Log::warning(line);
  } else {
    Log::error(line);
  }
}

void BootSceneLoader::onDestroy() {
  // 0 means startBootLoad() never connected, as for a loader that gave way.
  if (sceneLoadedConnection_ != 0) SceneManager::sceneLoaded().disconnect(sceneLoadedConnection_);
}

}  // namespace carom
