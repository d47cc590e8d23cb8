#pragma once

#include "playfield/director/services/GameScreens.h"

namespace carom {

class Transform;

// The level screens as the director sees them: registers the recipes of "LevelDetailPanel" and
// "GameSuccessPanel" and opens the success screen for a won level. The rest of the director's
// screen calls keep their neutral answers until their screens install.
class LevelScreens : public GameScreens {
 public:
  static void registerAll();
  // Registers the recipes and builds both panels, parked, under the interface root.
  static void buildPanels(Transform* root);
  // Installs the shared instance into the director's screen slot.
  static void install();

  void showGameSuccess(bool dailySeeded, bool showScore) override;
};

}  // namespace carom
