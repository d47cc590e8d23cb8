#include "ui/panels/PanelUIButtonTwiddler.h"

#include "ui/panels/CloseButton.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void PanelUIButtonTwiddler::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, [this](const std::any&) { apply(); });
  addMessageHandler(PanelMessages::panelWillReShow, [this](const std::any&) { apply(); });
}

void PanelUIButtonTwiddler::apply() { CloseButton::show(showClose); }

}  // namespace carom
