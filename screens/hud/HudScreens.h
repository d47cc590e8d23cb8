#pragma once

#include "playfield/director/services/GameScreens.h"

namespace carom {

// The director's heads-up display calls, answered by the top and bottom bars, the counters, the
// objective display, the pickup notes and the screen-clear message of the interface. Where the
// interface has none of them, the call does nothing (a completion still runs).
class HudScreens : public GameScreens {
 public:
  void ballCountPop() override;
  void showPickupNote(BlockTreasureType treasure, Vector3 at) override;
  void setLevelNumber(int number, const std::string& revision, const std::string& map) override;
  void enableBottomButtons(bool enabled) override;
  void showGameButtons(bool shown) override;
  void setPauseInteractiveState(bool interactable) override;
  void playObjectiveCompleteAnimation(Action complete) override;
  void resetCompletionAnimator() override;
  void setClearMessageColorWithKey(std::string_view colorKey) override;
  void showClearMessage(const std::string& message, const std::string& score) override;
  void showRandomClearMessage(const std::string& extra, const std::string& score) override;
  void cleanupClearMessage() override;
  void moveMagnetIn(float delay) override;
  void moveMagnetOut(float delay) override;
  void moveGameButtonsIn(float delay) override;
  void moveGameButtonsOut(float delay) override;
  void slideBottomBarHolder(bool away) override;
  void bottomButtonWasPressed() override;
};

}  // namespace carom
