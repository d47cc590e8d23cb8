#pragma once

namespace carom {

class Transform;

// The recipes of the crafting screens: "CraftingPanel" with its pattern and ingredient rows,
// "PatternCreatePanel", "CraftingPatternUnlockPanel" and "CraftingIntroPanel", laid out on the
// 1080 x 1920 reference canvas.
class CraftingPanelTemplates {
 public:
  static void registerAll();
  static constexpr const char* kPanelNames[] = {"CraftingPanel", "PatternCreatePanel", "CraftingPatternUnlockPanel",
                                                "CraftingIntroPanel"};
};

}  // namespace carom
