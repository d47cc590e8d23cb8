#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class CompassPanelButton;
class GameObject;
class RectTransform;

// The world picker, the panel "CompassPanel": one button per world whose levels are all released,
// built on the first move-in from the button the panel holds. Main thread.
class CompassPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CompassPanel";
  // Buttons hidden per page of the developer tools' captures.
  static constexpr int kButtonsPerPage = 5;

  Ref<RectTransform> ScrollContentRect;
  Ref<CompassPanelButton> FirstMapArea;
  bool hasBootstrapped = false;
  std::vector<Ref<GameObject>> allButtons;

  void bootstrap();
  void panelWillMoveIn() override;
  void resetButtons();
  // Hides the first five still active buttons; true when another active one remains.
  bool deactivateTopButtons();

 private:
  void updateButtons();
};

}  // namespace carom
