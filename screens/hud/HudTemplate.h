#pragma once

#include "screens/hud/HudBarFitter.h"

namespace carom {

class Transform;

// The heads-up display of the interface: the top bar with the score panel (score, level, objective,
// star gauge, coins, the damage bonus) and its navigation group, the bottom bar with the ball
// count, the powerup buttons, the magnet button and the navigation buttons, the "MainMenu" panel,
// the pickup notes and the screen-clear message. Built in the canvas units of the 1080 x 1920
// reference layout; the bars shrink where the screen leaves less room than that around
// `playfield` (none: never).
class HudTemplate {
 public:
  static void build(Transform* root, PlayfieldSpan playfield = {});
};

}  // namespace carom
