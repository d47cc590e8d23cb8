#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/notifications/NotificationServer.h"
#include "meta/map/MapController.h"
#include "meta/map/MapEvents.h"
#include "meta/map/MapNarrative.h"
#include "meta/map/MapScrollInput.h"
#include "meta/map/MapSceneBuilder.h"
#include "meta/map/MapSection.h"
#include "platform/core/World.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {

// The shipped map over the shipped worlds: the catalogue booted with the worlds and levels of the
// level configuration and "max level number in release" 60, the map built as the game builds it.
class MapTestScene : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    Files::setContentFolder(std::filesystem::path(CAROM_ASSETS));
    AssetProxy::clearCaches();
    setKey("max level number in release", "60");
    catalogue = bootCatalogue();
    run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
    catalogue->bootstrapDidComplete();
    watcher = GameObject::create("Watcher");
  }

  void TearDown() override {
    AssetProxy::clearCaches();
    LevelTestScene::TearDown();
  }

  // Completes every level up to `level`, so the next one is the highest unlocked.
  void completeLevelsUpTo(int level) {
    for (int number = 1; number <= level; ++number)
      catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(number)), 100);
  }

  MapController* buildMap() {
    map = MapSceneBuilder::build(MapSectionList::shipped());
    return map;
  }

  MapController* bootMap() {
    if (map == nullptr) buildMap();
    map->bootstrap([this] { ++bootCompletions; });
    return map;
  }

  // Counts the posts of a notification in posts[name].
  void watch(const char* name) {
    auto& count = posts[name];
    NotificationServer::instance().addObserver(watcher, name, NotificationServer::SimpleAction([&count] { ++count; }));
  }

  std::vector<int> activeIndices() const {
    std::vector<int> indices;
    for (const auto& section : map->activeSections) indices.push_back(section->sectionIndex);
    return indices;
  }

  // One drag step after another until the condition holds (at most maxSteps).
  bool dragUntil(float dx, const std::function<bool()>& condition, int maxSteps = 400) {
    for (int step = 0; step < maxSteps; ++step) {
      if (condition()) return true;
      map->scrollInput->dragBy(dx);
    }
    return condition();
  }

  static std::size_t liveObjects() {
    std::size_t count = 0;
    for (const auto& object : World::get().objects()) count += object != nullptr;
    return count;
  }

  LevelController* catalogue = nullptr;
  MapController* map = nullptr;
  GameObject* watcher = nullptr;
  int bootCompletions = 0;
  std::map<std::string, int> posts;
};

}  // namespace carom
