#pragma once

#include "platform/core/Component.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// Shows the shared close button whenever its panel moves in.
class CloseButtonPanelControl : public PanelComponent {
 protected:
  void panelWillMoveIn() override;
};

}  // namespace carom
