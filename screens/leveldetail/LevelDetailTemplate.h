#pragma once

#include <string>

#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class StartWithBoostButton;
class Transform;

// The recipe of "LevelDetailPanel": a card over the dimmed map with the level banner, the objective
// icon and text, the character, the boost toggles and the Play button.
class LevelDetailTemplate {
 public:
  static void build(GameObject& root);
  // One boost toggle with its count badge, on-marker and recommendation star.
  static StartWithBoostButton* boostToggle(Transform* parent, const std::string& boostID, Vector2 position);
};

}  // namespace carom
