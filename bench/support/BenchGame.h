#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "platform/app/Game.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"

namespace carom {

// A headless game (or one in a window) in a scratch data folder, for benchmarks that need live
// objects; the folder and the device preferences kept in it go with the game.
class BenchGame {
 public:
  // `flagWords` as the command line's "-flag value ..." words.
  explicit BenchGame(std::vector<std::string> flagWords = {}, bool headless = true) {
    Log::setEchoToStderr(false);
    GameOptions options;
    options.headless = headless;
    options.dataFolder = folder_.path();
    options.logToFile = false;
    options.flagWords = std::move(flagWords);
    game_ = std::make_unique<Game>(options);
  }
  ~BenchGame() {
    game_.reset();
    Preferences::discardDevice();
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Game& game() { return *game_; }

 private:
  ScratchFolder folder_;
  std::unique_ptr<Game> game_;
};

}  // namespace carom
