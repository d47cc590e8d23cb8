/*
 * Turns a back press into a click on the button of the same object, and reports false when that
 * button cannot take one.
 */
#include "ui/panels/BackButtonPanelControl.h"

#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEventData.h"

namespace carom {

bool BackButtonPanelControl::handleBackButton() {
  Button* button = getComponent<Button>();
  if (!button || !button->isActiveAndEnabled() || !button->isInteractable()) return false;
  PointerEventData click;
  button->onPointerClick(click);
  return true;
}

}  // namespace carom
