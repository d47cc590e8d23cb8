/*
 * Reaches the shared close button through its instance, replacing its handler or pressing it.
 */
#include "screens/neighbours/CloseAction.h"

#include "ui/panels/CloseButton.h"

namespace carom {

void CloseAction::install(std::function<void()> action) {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = std::move(action);
}

// The fallback is for a missing button only; a button without a handler does not trigger it.
void CloseAction::press(const std::function<void()>& fallback) {
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonWasPressed();
  } else if (fallback) {
    fallback();
  }
}

}  // namespace carom
