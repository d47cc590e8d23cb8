#pragma once

namespace carom {

class Transform;

// The developer menu: a corner button (a debug item) that opens the developer panel, and the panels
// it leads to. Nothing of it is built outside a developer build, so a release build cannot reach
// any of them, whatever the configuration says. Texts are the developers' own, in English.
class DeveloperPanels {
 public:
  static constexpr const char* kMenuButton = "DeveloperMenuButton";
  static constexpr const char* kPaletteSwapPanel = "PaletteSwapTestPanel";
  static constexpr const char* kTapTimingPanel = "TapTimingPanel";

  // Builds the menu button and the panels under the interface root, in a developer build only.
  static void build(Transform* root);
};

}  // namespace carom
