#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Vector.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the director asks of the game screens, heads-up display and onboarding. The neutral form
// opens the result screens by name through the panel stack when they are registered there; the
// rest does nothing. A continue offer that cannot be shown counts as declined, so the level ends.
class GameScreens : public ServiceSlot<GameScreens> {
 public:
  using Action = std::function<void()>;

  virtual ~GameScreens() = default;

  // Heads-up display.
  virtual void ballCountPop();
  // A collected treasure's note floats up from where it landed.
  virtual void showPickupNote(BlockTreasureType treasure, Vector3 at);
  virtual void setLevelNumber(int number, const std::string& revision, const std::string& map);
  virtual void enableBottomButtons(bool enabled);
  virtual void showGameButtons(bool shown);
  virtual void setPauseInteractiveState(bool interactable);
  virtual void playObjectiveCompleteAnimation(Action complete);
  virtual void resetCompletionAnimator();
  // The big on-screen message of bonuses and screen clears.
  virtual void setClearMessageColorWithKey(std::string_view colorKey);
  virtual void showClearMessage(const std::string& message, const std::string& score);
  virtual void showRandomClearMessage(const std::string& extra, const std::string& score);
  virtual void cleanupClearMessage();
  // The bottom bar's recall button and in-level powerup buttons slide after the delay.
  virtual void moveMagnetIn(float delay);
  virtual void moveMagnetOut(float delay);
  virtual void moveGameButtonsIn(float delay);
  virtual void moveGameButtonsOut(float delay);
  // The bottom bar's in-level holder leaves the screen while the doc visits, and comes back after.
  virtual void slideBottomBarHolder(bool away);
  // A powerup button was pressed: the bar leaves powerup selection and re-applies its enabled state.
  virtual void bottomButtonWasPressed();

  // Result screens. declined runs when the continue offer cannot be shown.
  virtual void showContinuePanel(int continueCost, bool isLastContinue, Action declined);
  virtual void showGameOver();
  virtual void showGameSuccess(bool dailySeeded, bool showScore);
  virtual void showGameOverSkipReceiver(Action skipAction);
};

}  // namespace carom
