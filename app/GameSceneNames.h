#pragma once

namespace carom {

// The scenes the start-up loader boots, in load order; the first is made active.
struct GameSceneNames {
  static constexpr const char* kStartup = "Startup";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kInterface = "Interface";
};

}  // namespace carom
