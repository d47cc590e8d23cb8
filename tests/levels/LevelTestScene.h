#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/boot/BootCompletion.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelNeighbours.h"
#include "levels/difficulty/DifficultyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {

// A headless game with the game-state store booted over its data folder, the level catalogue and
// the difficulty in the scene, and the configuration keys and neighbours the tests set put back
// afterwards.
class LevelTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    bootStateStore();
  }

  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    CommandDispatch::dispatcher().clearCommandRegistry();
    for (const std::string& key : keysSet_)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    Files::setContentFolder({});
  }

  void setKey(const std::string& key, const std::string& value) {
    keysSet_.push_back(key);
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }

  // A catalogue and difficulty on a new object, through the first boot step (commands registered,
  // progress loaded).
  LevelController* bootCatalogue() {
    if (catalogueObject_ != nullptr) destroyImmediate(catalogueObject_);
    catalogueObject_ = GameObject::create("LevelController");
    catalogueObject_->addComponent<DifficultyController>();
    LevelController* catalogue = catalogueObject_->addComponent<LevelController>();
    catalogue->bootstrap();
    return catalogue;
  }

  // The next start of the game: the state is written to disk, the store and the catalogue are
  // built again and read it back.
  LevelController* restart() {
    GameStateController::save();
    destroyImmediate(stateObject_);
    bootStateStore();
    return bootCatalogue();
  }

  void run(const std::string& lines) { CommandDispatch::dispatcher().splitAndExecute(lines); }

  static std::string stored(const char* key) {
    return GameStateController::playerKeyExists(key) ? GameStateController::playerStringForKey(key, "")
                                                     : std::string("<none>");
  }

  // What the state store does with a cloud copy: each key's text goes to that key's handlers.
  static void mergeCloudCopy(const std::map<std::string, std::string>& cloud) {
    for (const auto& [key, text] : cloud) {
      const auto* handlers = GameStateController::instance()->cloudSaveMergeHandlersForKey(key);
      ASSERT_NE(handlers, nullptr) << key;
      for (const auto& handler : *handlers) handler(text);
    }
  }

  TestGame game;

 private:
  void bootStateStore() {
    stateObject_ = GameObject::create("GameStateController");
    bool loaded = false;
    stateObject_->addComponent<GameStateController>()->bootstrap(
        BootCompletion("GameStateController", [&loaded] { loaded = true; }));
    ASSERT_TRUE(loaded);
  }

  std::vector<std::string> keysSet_;
  GameObject* stateObject_ = nullptr;
  GameObject* catalogueObject_ = nullptr;
};

}  // namespace carom
