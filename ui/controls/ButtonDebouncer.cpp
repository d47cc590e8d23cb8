/*
 * Puts itself between a button and its click handlers: start() takes the handlers over and
 * connects clicked() in their place, and clicked() passes on the clicks that come late enough.
 * Handlers connected to the button after start() are not held back.
 */
#include "ui/controls/ButtonDebouncer.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace carom {

void ButtonDebouncer::start() {
  Button* button = gameObject()->getComponent<Button>();
  if (!button) {
    KDebug::LogError("[ButtonDebouncer] " + gameObject()->name() + " has no button to debounce", gameObject());
    return;
  }
  takenOver_ = button->onClick();
  button->onClick().clear();
  button->onClick().connect([this] { clicked(); });
}

void ButtonDebouncer::clicked() {
  const double now = Time::timeSinceLevelLoad();
  // A dropped click does not move the time: with 0.5 and an accepted click at 10.0, one at 10.3 is
  // dropped and one at 10.5 passes.
  if (now - lastClickedTime < debounceTime) return;
  lastClickedTime = now;
  takenOver_.emit();
}

}  // namespace carom
