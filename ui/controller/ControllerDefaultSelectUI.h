#pragma once

#include "platform/canvas/Selectable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// Keeps something selected on its panel while the player uses keys or a controller, and keeps
// the selection cleared under touch, from the panel's arrival until it starts to leave.
class ControllerDefaultSelectUI : public PanelComponent {
 public:
  Ref<Selectable> DefaultSelectedObject;
  bool FallBackToCloseButton = false;
  Ref<Selectable> lastSelectedObject;

  bool isChecking() const { return checking_; }

 protected:
  void panelDidMoveIn() override;
  void panelWillMoveOut() override { checking_ = false; }
  void update() override;

 private:
  void keepSelection();
  bool checking_ = false;
};

}  // namespace carom
