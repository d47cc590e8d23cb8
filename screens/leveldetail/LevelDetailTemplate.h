#pragma once

namespace carom {

class GameObject;

// The recipe of "LevelDetailPanel": a card over the dimmed map with the level banner, the objective
// icon and text, the character, the boost toggles and the Play button.
class LevelDetailTemplate {
 public:
  static void build(GameObject& root);
};

}  // namespace carom
