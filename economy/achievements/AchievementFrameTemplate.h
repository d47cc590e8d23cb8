#pragma once

namespace carom {

// The recipe of one achievements-page row ("AchievementFrame"): badge, title, description, fill
// bar, reward icon, and the count of its goal or the collect button.
class AchievementFrameTemplate {
 public:
  static constexpr const char* kTemplateName = "AchievementFrame";
  static constexpr float kWidth = 960.0f;
  static constexpr float kHeight = 250.0f;

  // Registers the recipe once.
  static void registerTemplate();
};

}  // namespace carom
