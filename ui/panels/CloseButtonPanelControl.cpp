/*
 * Makes the shared close button visible at the start of its panel's move in, through the
 * panelWillMoveIn hook.
 */
#include "ui/panels/CloseButtonPanelControl.h"

#include "ui/panels/CloseButton.h"

namespace carom {

void CloseButtonPanelControl::panelWillMoveIn() { CloseButton::show(true); }

}  // namespace carom
