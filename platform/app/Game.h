#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace carom {

struct GameOptions {
  // Headless: no window, each frame advances `frameStep` seconds as fast as the CPU allows.
  bool headless = true;
  double frameStep = 1.0 / 60.0;
  // Stop after this many frames; unset runs until a quit.
  std::optional<long> maxFrames;
  // Empty: the default data folder.
  std::filesystem::path dataFolder;
  std::optional<std::uint64_t> seed;
  // The command line's "-flag value ..." words, in order; they reach the configuration keys.
  std::vector<std::string> flagWords;
  bool logToFile = true;
};

// The running game: owns the frame systems, drives the frame, and when it ends empties the world
// and saves the device preferences. One at a time. Main thread only.
class Game {
 public:
  explicit Game(GameOptions options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The game being run, or nullptr.
  static Game* current();
  const GameOptions& options() const { return options_; }
  // The data folder in use (created at start): saves, preferences and the log file.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    return added;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_) {
      if (auto* match = dynamic_cast<T*>(s.get())) return match;
    }
    return nullptr;
  }

  // One frame covering `unscaledDelta` seconds (headless default: the frame step).
  void step();
  void step(double unscaledDelta);
  // Runs frames until a quit or the frame limit; answers the process exit code.
  int run();
  // True once the game has quit (after its last frame).
  bool finished() const { return finished_; }
  long framesRun() const { return framesRun_; }

 private:
  // The frame order. Every phase of every frame happens here, in this order.
  void runFrame(double unscaledDelta);
  void pumpWindowEvents();
  void finish();
  double secondsSinceStart() const;

  GameOptions options_;
  std::filesystem::path dataFolder_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::int64_t startTicks_ = 0;
  long framesRun_ = 0;
  bool sdlEvents_ = false;
  bool finished_ = false;
};

}  // namespace carom
