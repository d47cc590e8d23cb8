#pragma once

#include "editor/play/LevelEditorTestPlay.h"

namespace carom {

// The scenes the start-up loader boots, in load order; the first is made active.
struct GameSceneNames {
  static constexpr const char* kStartup = "Startup";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kInterface = "Interface";
  // Not booted by the start-up loader: `carom --editor` opens it, and a test play returns to it.
  static constexpr const char* kEditor = LevelEditorTestPlay::kEditorScene;
  // Not booted by the start-up loader: `carom --tool difficulty` opens it.
  static constexpr const char* kDifficultyTool = "DifficultyTool";
};

}  // namespace carom
