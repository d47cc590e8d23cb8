#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ThreeStageProgressBar;

// Panel "ThreeStageEventSuccess", after the third stage: the full bar, and continue claims the
// event's prize (the stage rewards and the final drop in one chest). Main thread only.
class ThreeStageEventSuccess : public PanelComponent {
 public:
  Ref<ThreeStageProgressBar> progressBar;

  void panelWillMoveIn() override;
  void continueDidPress();
};

}  // namespace carom
