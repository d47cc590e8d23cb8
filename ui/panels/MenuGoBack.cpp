#include "ui/panels/MenuGoBack.h"

#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MenuGoBack::goBackWasPressed() { MenuController::clearToMain(); }

void MenuGoBack::goBackNoAd() { MenuController::clearToMain(); }

void MenuGoBack::closeButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

}  // namespace carom
