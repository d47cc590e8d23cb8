/*
 * Offers two ways out: the goBack calls clear the whole stack directly, while
 * closeButtonWasPressed follows the shared button's wait check and handler.
 */
#include "ui/panels/MenuGoBack.h"

#include "ui/audio/SoundController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MenuGoBack::goBackWasPressed() {
  SoundController::playSoundEvent("UI_Button_Press_Close");
  MenuController::clearToMain();
}

void MenuGoBack::goBackNoAd() { goBackWasPressed(); }

void MenuGoBack::closeButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

}  // namespace carom
