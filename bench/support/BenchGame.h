#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Game.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"

namespace carom {

// A headless game in a scratch data folder, for benchmarks that need live objects; the folder and
// the device preferences kept in it go with the game.
class BenchGame {
 public:
  BenchGame() : folder_(makeFolder()) {
    Log::setEchoToStderr(false);
    GameOptions options;
    options.headless = true;
    options.dataFolder = folder_;
    options.logToFile = false;
    game_ = std::make_unique<Game>(options);
  }
  ~BenchGame() {
    game_.reset();
    Preferences::discardDevice();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Game& game() { return *game_; }

 private:
  static std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carom-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  std::filesystem::path folder_;
  std::unique_ptr<Game> game_;
};

}  // namespace carom
