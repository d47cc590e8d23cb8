/*
 * Carries a completion through the panel context and runs it after the tap has closed the popup.
 */
#include "economy/store/StorePopup.h"

#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void StorePopup::open(const char* panelName, Action completion) {
  MenuController::showUI(panelName, Context{.action = std::move(completion)});
}

void StorePopup::setPanelContext(const std::any& context) {
  const Context* given = contextAs<Context>(context);
  completion = given ? given->action : nullptr;
  debounce = false;
  didTakeContext();
}

void StorePopup::panelDidTap() {
  if (debounce) return;
  debounce = true;
  MenuController::popUI();
  // Emptied before the call, so a completion that opens this popup again keeps its new action.
  const Action action = std::move(completion);
  completion = nullptr;
  if (action) action();
}

}  // namespace carom
