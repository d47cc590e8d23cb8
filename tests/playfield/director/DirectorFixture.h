#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/levels/LevelTestScene.h"
#include "tests/support/board/ModelBlock.h"

namespace carom::testing {

// Each row of the "squares" set holds two solid squares.
inline constexpr std::string_view kDirectorRows =
    "_dsr\tsr_squares\tsquare\tnone\tsquare\tnone\tnone\tnone\tnone\n"
    "_dlr\tsquares\t0\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n";

// Counts the posts of the notifications it is told to watch.
class NotificationCounter {
 public:
  NotificationCounter() = default;
  NotificationCounter(const NotificationCounter&) = delete;
  NotificationCounter& operator=(const NotificationCounter&) = delete;
  ~NotificationCounter() {
    for (const auto& [name, count] : counts_) NotificationServer::instance().removeObserver(owner_, name);
  }

  void watch(const std::string& name) {
    counts_[name] = 0;
    NotificationServer::instance().addObserver(owner_, name,
                                               NotificationServer::SimpleAction([this, name] { ++counts_[name]; }));
  }
  int count(const std::string& name) const { return counts_.at(name); }

 private:
  GameObject* owner_ = GameObject::create("NotificationCounter");
  std::map<std::string, int> counts_;
};

// A catalogue, a board of model blocks and the director over them, without launcher or screens:
// the tests play the launcher's part by calling the turn operations themselves.
class DirectorTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    catalogue = bootCatalogue();
    playfield = GameObject::create("Playfield");
    factory = &ProceduralLevelFactory::addTo(*playfield);
    factory->blockPool.bootstrap({makeBlockTemplate()});
    factory->blockRowControl.bootstrap(kDirectorRows);
    bootDirector();
  }

  // Model blocks unless a test needs blocks of the scene.
  virtual std::shared_ptr<BlockTemplate> makeBlockTemplate() { return std::make_shared<ModelBlockTemplate>(); }

  // A new director on the playfield, booted with the configuration as it stands now.
  void bootDirector() {
    if (overseer != nullptr) destroyImmediate(overseer);
    overseer = playfield->addComponent<PlaytimeOverseer>();
    overseer->bootstrap();
  }

  // A main-map level of `rows` rows of two squares.
  void defineLevel(int number, int rows, int startRowAdvance, int rowAdvance) {
    std::string sets;
    for (int row = 0; row < rows; ++row) sets += "\tsquares";
    run("_dlv3\t" + std::to_string(number) + "\tmain\tclearall\t10\t20\t" + std::to_string(rows) +
        "\t30\t0\t0\t0\t0\t3\t" + std::to_string(startRowAdvance) + "\t" + std::to_string(rowAdvance) +
        "\t0\t0\tdefault" + sets + "\n");
  }

  // Clears and starts the level, then lets its starting rows move in.
  void startLevel(int number) {
    ASSERT_TRUE(overseer->gameShouldClear(number, "", "main"));
    overseer->gameShouldStart();
    settle();
  }

  // Long enough for any settle wait and every row move of one turn.
  void settle(double seconds = 4.0) { game.step(static_cast<int>(seconds * 60.0)); }

  // One throw that hits nothing.
  void throwAndReturn(bool bomb = false) {
    overseer->turnDidBegin(3);
    overseer->turnDidComplete(0, bomb);
    settle();
  }

  void destroyAllActiveBlocks() {
    const std::vector<PooledBlock*> active = factory->allActiveBlocks();
    for (PooledBlock* block : active) overseer->blockWasDestroyed(*block);
  }

  // One throw that breaks every block on the board; the caller lets the ending run.
  void throwClearingTheBoard() {
    overseer->turnDidBegin(3);
    destroyAllActiveBlocks();
    overseer->turnDidComplete(0, false);
  }

  LevelController* catalogue = nullptr;
  GameObject* playfield = nullptr;
  ProceduralLevelFactory* factory = nullptr;
  PlaytimeOverseer* overseer = nullptr;
};

}  // namespace carom::testing
