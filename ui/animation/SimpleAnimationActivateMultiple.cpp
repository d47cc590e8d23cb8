/*
 * Reads one curve for the whole list and applies the result to targets that are inactive.
 */
#include "ui/animation/SimpleAnimationActivateMultiple.h"

namespace carom {

void SimpleAnimationActivateMultiple::moveToTime(float time) {
  if (!animates(activationCurve, activationCurveKeysLength)) return;
  const bool on = activationCurve.evaluate(time) > 0.5f;
  for (const Ref<GameObject>& target : targetObjects) {
    GameObject* object = target.get();
    // A result of false changes nothing, as only inactive objects get here.
    if (object != nullptr && !object->activeSelf()) object->setActive(on);
  }
}

}  // namespace carom
