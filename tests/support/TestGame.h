#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/app/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace carom {

// A headless game in a fresh temporary data folder, stepped by the test, with the engine log
// captured. The folder is removed afterwards.
class TestGame {
 public:
  explicit TestGame(double frameStep = 1.0 / 60.0);
  // Over a data folder kept from an earlier game, as a restarted process finds it (an empty path
  // makes a fresh one); the folder is removed afterwards all the same.
  TestGame(double frameStep, std::filesystem::path dataFolder);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  Game& game() { return *game_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  Log::Capture& log() { return *capture_; }

  // Registers the game's own scenes and loads the start-up scene.
  bool boot(int maxFrames = 10);
  void step(int frames = 1);
  // Steps until the condition holds; false when it still fails after maxFrames.
  bool stepUntil(const std::function<bool()>& condition, int maxFrames = 600);
  // Requests the load and steps until it has finished; false when it has not after maxFrames.
  bool loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single, int maxFrames = 10);

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<Log::Capture> capture_;
  std::unique_ptr<Game> game_;
};

}  // namespace carom
