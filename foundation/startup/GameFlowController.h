#pragma once

#include "platform/core/Component.h"

namespace carom {

// The game's link between the boot machinery and play: the pre-boot step before the boot chain and
// the final step after it, which starts the game, closes the loading panel and opens the first
// screen. Subsystems that are not in the scene are skipped with a log, so the boot always ends.
class GameFlowController : public Component {
 public:
  static constexpr const char* kDidBootNotification = "GameFlowControllerDidBoot";
  static constexpr const char* kConvertToStarCountV2Key = "convert all players to star count v2";

  // False until the first screen is chosen; cleared when the component goes (a reload of the scenes).
  static inline bool BootstrapHasCompleted = false;

  // Bound to the boot controller's two scene events.
  void preBoot();
  void gameStartAfterLoad();

  void finalBootStep();
  void mapControllerBootedCallback();
  bool handleFirstPlaythrough();
  void startGame();
  void markBootstrapComplete();

 protected:
  void onDestroy() override;
};

}  // namespace carom
