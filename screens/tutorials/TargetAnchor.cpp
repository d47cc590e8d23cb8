/*
 * Routes a button's presses into one replaceable action: the listener reads actionCallback at
 * press time, so clearing the action silences it without touching the button.
 */
#include "screens/tutorials/TargetAnchor.h"

#include <utility>

#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"

namespace carom {

Button* TargetAnchor::button() {
  if (!myButton) myButton = Ref<Button>(gameObject()->getComponent<Button>());
  return myButton.get();
}

void TargetAnchor::enableButtonInteraction(bool enabled) {
  if (Button* pressable = button()) pressable->interactable = enabled;
}

void TargetAnchor::listenForButtonTap(Action tapAction) {
  // Stored before the button check, so an anchor without a button still runs it through
  // anchorWasPressed.
  actionCallback = std::move(tapAction);
  Button* pressable = button();
  if (pressable == nullptr) return;
  pressable->onClick().clear();
  pressable->onClick().connect([self = Ref<TargetAnchor>(this)] {
    if (TargetAnchor* anchor = self.get()) anchor->anchorWasPressed();
  });
}

void TargetAnchor::anchorWasPressed() {
  if (actionCallback) actionCallback();
}

}  // namespace carom
