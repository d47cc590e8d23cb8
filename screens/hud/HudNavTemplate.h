#pragma once

namespace carom {

class Transform;

// What the top bar's navigation holds beside the coins and the options: the hearts bar and the
// player's total stars; and the goal line under the objective. Added to a built heads-up display.
class HudNavTemplate {
 public:
  static void build(Transform* root);
};

}  // namespace carom
