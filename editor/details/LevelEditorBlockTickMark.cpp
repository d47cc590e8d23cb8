/*
 * Holds an entry's weight and keeps its mark, label and visibility in step with it. Presses, drags
 * and adjust buttons all end in setWeight, and a drag that changed the weight keeps the release
 * from toggling it.
 */
#include "editor/details/LevelEditorBlockTickMark.h"

#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void LevelEditorBlockTickMark::setWeight(std::int32_t weight, bool disableZeroWeight) {
  weightValue = weight;
  const bool positive = weight > 0;
  setSelected(positive);
  if (Text* label = weightLabel.get()) label->text = positive ? "- " + std::to_string(weight) + " +" : "";
  if (!positive && disableZeroWeight) {
    gameObject()->setActive(false);
  } else {
    gameObject()->setActive(true);
  }
}

void LevelEditorBlockTickMark::setSelected(bool flag) {
  selected = flag;
  if (GameObject* marker = tickMark.get()) {
    marker->setActive(flag);
    // The last sibling is drawn over the others, so the mark stays on top of the icon.
    marker->transform()->setAsLastSibling();
  }
}

void LevelEditorBlockTickMark::toggle() { setWeight(weightValue <= 0 ? kToggledWeight : 0, false); }

void LevelEditorBlockTickMark::adjustWeightWasPressed(std::int32_t amount) { setWeight(weightValue + amount, false); }

void LevelEditorBlockTickMark::onPointerDown(PointerEventData&) {
  didDrag = false;
  drag_.clear();
}

void LevelEditorBlockTickMark::onPointerUp(PointerEventData&) {
  // The toggle waits for the release because only then is it known whether the press became a
  // drag.
  if (!didDrag) toggle();
}

void LevelEditorBlockTickMark::onDrag(PointerEventData& data) { dragBy(data.delta.y); }

void LevelEditorBlockTickMark::dragBy(float verticalMovement) {
  const int step = drag_.move(verticalMovement);
  // Movement too small for a step leaves didDrag false, so a slightly shaky press still toggles.
  if (step == 0) return;
  didDrag = true;
  setWeight(weightValue + step, false);
}

}  // namespace carom
