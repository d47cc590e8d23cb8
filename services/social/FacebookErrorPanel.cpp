/*
 * Passes a completion to the error panel through the panel context and runs it on the first tap,
 * after asking for the panel to close.
 */
#include "services/social/FacebookErrorPanel.h"

#include <map>
#include <string>
#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void FacebookErrorPanel::showErrorPanel(Action completion) {
  MenuController::showUI(kPanelName, std::map<std::string, std::any>{{"action", std::move(completion)}});
}

void FacebookErrorPanel::setPanelContext(const std::any& context) {
  completion = nullptr;
  if (const auto* values = contextAs<std::map<std::string, std::any>>(context)) {
    const auto action = values->find("action");
    if (action != values->end()) {
      // The cast matches only a value stored as exactly Action, as showErrorPanel does; another
      // type leaves completion empty.
      if (const auto* given = std::any_cast<Action>(&action->second)) completion = *given;
    }
  }
  debounce = false;
}

void FacebookErrorPanel::panelDidTap() {
  if (debounce) return;
  debounce = true;
  MenuController::popUI();
  const Action action = std::exchange(completion, nullptr);
  if (action) action();
}

}  // namespace carom
