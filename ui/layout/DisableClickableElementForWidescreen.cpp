/*
 * Sets the button's interactable to the opposite of the wide-screen flag; an unset button is
 * skipped.
 */
#include "ui/layout/DisableClickableElementForWidescreen.h"

#include "ui/layout/ResolutionController.h"

namespace carom {

void DisableClickableElementForWidescreen::applyLayout() {
  if (Selectable* button = buttonToDisable.get()) button->interactable = !ResolutionController::isWideScreen;
}

}  // namespace carom
