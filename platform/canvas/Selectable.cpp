/*
 * Polls rather than reacts: the pointer handlers just record a press, and lateUpdate works out the
 * state afresh and writes the matching tint to the graphic, so a change in interactability or
 * selection shows without being notified.
 */
#include "platform/canvas/Selectable.h"

#include "platform/canvas/Graphic.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"

namespace carom {

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = gameObject()->getComponent<Graphic>();
}

bool Selectable::isInteractable() const { return interactable && groups_.interactableFor(*gameObject()); }

Selectable::State Selectable::currentState() const {
  // Disabled is tested before the press, so turning interactable off under a held pointer shows
  // the disabled tint at once.
  if (!isInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  const InputSystem* input = InputSystem::current();
  return input && input->currentSelectedGameObject() == gameObject() ? State::Selected : State::Normal;
}

void Selectable::onPointerDown(PointerEventData&) { pressed_ = isInteractable(); }

void Selectable::onPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::lateUpdate() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  Rgba tint = colors.normalColor;
  switch (currentState()) {
    case State::Pressed:
      tint = colors.pressedColor;
      break;
    case State::Disabled:
      tint = colors.disabledColor;
      break;
    case State::Selected:
      tint = colors.selectedColor;
      break;
    case State::Normal:
      break;
  }
  // The multiplier leaves alpha alone, so brightening does not alter transparency.
  graphic->stateTint = {tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier,
                        tint.b * colors.colorMultiplier, tint.a};
}

}  // namespace carom
