#include "ui/panels/CloseButtonPanelControl.h"

#include "ui/panels/CloseButton.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void CloseButtonPanelControl::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, [](const std::any&) { CloseButton::show(true); });
}

}  // namespace carom
