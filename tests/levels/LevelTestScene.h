#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelNeighbours.h"
#include "levels/difficulty/DifficultyController.h"
#include "levels/progress/MemoryProgressStore.h"
#include "levels/progress/ProgressStore.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {

// A headless game with a fresh progress store, the level catalogue and the difficulty in the scene,
// and the configuration keys and neighbours the tests set put back afterwards.
class LevelTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    ProgressStore::install(store);
  }

  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    CommandDispatch::dispatcher().clearCommandRegistry();
    for (const std::string& key : keysSet_) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    LevelNeighbours::install(nullptr);
    ProgressStore::install(nullptr);
    Files::setContentFolder({});
  }

  void setKey(const std::string& key, const std::string& value) {
    keysSet_.push_back(key);
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }

  // A catalogue and difficulty on a new object, booted through the first step (commands registered,
  // progress loaded); a second call is the next run over the same saved state.
  LevelController* bootCatalogue() {
    if (catalogueObject_ != nullptr) destroyImmediate(catalogueObject_);
    catalogueObject_ = GameObject::create("LevelController");
    catalogueObject_->addComponent<DifficultyController>();
    LevelController* catalogue = catalogueObject_->addComponent<LevelController>();
    catalogue->bootstrap();
    return catalogue;
  }

  void run(const std::string& lines) { CommandDispatch::dispatcher().splitAndExecute(lines); }

  TestGame game;
  std::shared_ptr<MemoryProgressStore> store = std::make_shared<MemoryProgressStore>();

 private:
  std::vector<std::string> keysSet_;
  GameObject* catalogueObject_ = nullptr;
};

}  // namespace carom
