#pragma once

#include "screens/hud/HudScreens.h"

namespace carom {

class Transform;

// The level screens as the director sees them: registers the recipes of "LevelDetailPanel" and
// "GameSuccessPanel" and opens the success screen for a won level; the heads-up display answers
// the in-level calls.
class LevelScreens : public HudScreens {
 public:
  static void registerAll();
  // Registers the recipes and builds both panels, parked, under the interface root.
  static void buildPanels(Transform* root);

  void showGameSuccess(bool dailySeeded, bool showScore) override;
};

}  // namespace carom
