#pragma once

#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The pause screen (panel "pausePanel"): pauses play once while it is up and offers resume, the
// aiming-style switch and a confirmed exit to the map.
class PausePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "pausePanel";

  Ref<GameObject> backToMainButton;
  Ref<Button> panelBackgroundButton;
  Ref<GameObject> controlButton;
  Ref<Text> controlLabel;
  // The panel has paused play and not resumed it yet; shown again over the dialog it does not pause twice.
  bool hasBeenPaused = false;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void resumeButtonWasPressed();
  void mainMenuButtonWasPressed();
  void controlButtonWasPressed();
  // The question the exit asks: three-stage event, infinite hearts, or the plain one.
  static const char* exitQuestionKey();

 private:
  void updateControlButton();
  void resumePlay();
};

}  // namespace carom
