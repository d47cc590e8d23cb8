/*
 * start() looks up the object's Button once, or logs and disables the component when there is
 * none; a click then plays only if that button is still there and interactable.
 */
#include "ui/audio/SoundOnClickButton.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"

namespace carom {

void SoundOnClickButton::start() {
  myButton = Ref<Button>(getComponent<Button>());
  if (myButton) return;
  KDebug::LogError("[SoundOnClickButton] " + name() + " has no button; its click sound is off");
  setEnabled(false);
}

void SoundOnClickButton::onPointerClick(PointerEventData&) {
  const Button* button = myButton.get();
  if (button != nullptr && button->isInteractable()) playSound();
}

}  // namespace carom
