/*
 * Emits the click signal and marks the event used, but only while interactable.
 */
#include "platform/canvas/Button.h"

namespace carom {

void Button::onPointerClick(PointerEventData& data) {
  if (!isInteractable()) return;
  data.used = true;
  onClick_.emit();
}

}  // namespace carom
