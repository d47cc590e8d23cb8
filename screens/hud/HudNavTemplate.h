#pragma once

namespace carom {

class Transform;

// What the top bar's navigation holds beside the coins and the options: the hearts bar and the
// player's total stars; the goal line under the strip; the bottom bar's remote backing and trigger
// glyphs; and the placeholder from which the "MainMenu" panel is built the first time it is opened.
// Added to a built heads-up display.
class HudNavTemplate {
 public:
  static void build(Transform* root);
};

}  // namespace carom
