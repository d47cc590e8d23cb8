#pragma once

namespace carom {

// The recipe of "AchievementPanel", the panel the options open: the platform's achievements button
// (`AchievementNativeUIButton`) with a word on what it needs, and the way to the game's own list on
// the progress panel.
class AchievementPanelTemplate {
 public:
  static constexpr const char* kPanelName = "AchievementPanel";

  // Registers the recipe once.
  static void registerTemplate();
};

}  // namespace carom
