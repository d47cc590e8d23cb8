#pragma once

#include "platform/core/Vector.h"

namespace carom {

class LifeDisplayBar;
class Transform;

// The recipes of the heart panels, "RefillPanel" and "RefillAwardPanel", and the heart bar the
// screens that show hearts put in their cards.
class HeartPanelTemplates {
 public:
  static void registerAll();
  // A heart with its count on it and the time to the next heart beside it, centred at position.
  static LifeDisplayBar* heartBar(Transform* parent, Vector2 position);
};

}  // namespace carom
