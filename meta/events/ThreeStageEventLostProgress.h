#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class FreeGiftCrateButton;
class GameObject;
class ThreeStageProgressBar;

// Panel "ThreeStageEventLostProgress", after a lost stage with a stage won: shows what the run had
// collected, resets the run (the fee stays paid) and, after a pause, empties the bar, the chests
// and the slots. Continue goes back to the first stage. Main thread only.
class ThreeStageEventLostProgress : public PanelComponent {
 public:
  float startDelay = 0.5f;
  float progressRemovalDuration = 1.0f;
  Ref<GameObject> stage1ChestClosed;
  Ref<GameObject> stage1ChestOpen;
  Ref<GameObject> stage2ChestClosed;
  Ref<GameObject> stage2ChestOpen;
  std::vector<Ref<FreeGiftCrateButton>> items;
  Ref<ThreeStageProgressBar> progressBar;
  int stageProgress = 0;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void continueButtonWasPressed();

 private:
  void setChests(int progress);
  void emptySlots();
  void drain();
};

}  // namespace carom
