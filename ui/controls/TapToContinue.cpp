/*
 * Picks one of four prompts by the support manager's last input kind at the moment of the call. It
 * does not follow later changes, so the prompt is reworded only by another setVisible(true).
 */
#include "ui/controls/TapToContinue.h"

#include "ui/controller/ControllerSupportManager.h"

namespace carom {

void TapToContinue::setVisible(bool visible) {
  // All four go off first, also when one is about to show, or the prompt for an earlier input kind
  // would stay beside the new one.
  for (const Ref<GameObject>& prompt : {tapToContinue, clickToContinue, pressKeyToContinue, pressButtonToContinue}) {
    if (GameObject* object = prompt.get()) object->setActive(false);
  }
  if (!visible) return;
  using InputType = ControllerSupportManager::InputType;
  const ControllerSupportManager* manager = ControllerSupportManager::instance();
  // Without a manager the player is taken to use touch.
  const InputType kind = manager ? manager->LastInputType : InputType::Touch;
  const Ref<GameObject>& shown = kind == InputType::Controller ? pressButtonToContinue
                                 : kind == InputType::Keyboard ? pressKeyToContinue
                                 : kind == InputType::Mouse    ? clickToContinue
                                                               : tapToContinue;
  if (GameObject* object = shown.get()) object->setActive(true);
}

}  // namespace carom
