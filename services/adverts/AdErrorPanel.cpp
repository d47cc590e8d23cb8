/*
 * Holds a completion from the moment the panel gets its context until it has moved out.
 */
#include "services/adverts/AdErrorPanel.h"

#include <utility>

#include "engine/logging/KDebug.h"
#include "ui/panels/MenuController.h"

namespace carom {

void AdErrorPanel::setPanelContext(const std::any& context) {
  const Action* given = contextAs<Action>(context);
  completion = given ? *given : nullptr;
  debounce = false;
}

void AdErrorPanel::panelDidTap() {
  if (debounce) return;
  debounce = true;
  KDebug::Log("[" + logName_ + "] Panel did tap");
  MenuController::popUI();
}

void AdErrorPanel::panelDidMoveOut() {
  // Emptied before the call, so a second move-out finds nothing to run.
  const Action action = std::exchange(completion, nullptr);
  if (action) action();
}

}  // namespace carom
