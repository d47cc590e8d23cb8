#include "economy/store/StorePopup.h"

#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void StorePopup::open(const char* panelName, Action completion) {
  MenuController::showUI(panelName, Context{{"action", std::move(completion)}});
}

void StorePopup::setPanelContext(const std::any& context) {
  completion = nullptr;
  if (const Context* values = std::any_cast<Context>(&context)) {
    const auto found = values->find("action");
    if (found != values->end()) {
      if (const Action* action = std::any_cast<Action>(&found->second)) completion = *action;
    }
  }
  debounce = false;
  didTakeContext();
}

void StorePopup::panelDidTap() {
  if (debounce) return;
  debounce = true;
  MenuController::popUI();
  const Action action = std::move(completion);
  completion = nullptr;
  if (action) action();
}

}  // namespace carom
