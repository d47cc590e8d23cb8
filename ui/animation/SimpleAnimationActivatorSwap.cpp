/*
 * One reading of the curve drives both targets in opposite ways; a missing target is skipped and
 * the other still switches.
 */
#include "ui/animation/SimpleAnimationActivatorSwap.h"

namespace carom {

void SimpleAnimationActivatorSwap::moveToTime(float time) {
  if (!animates(activationCurve, activationCurveKeysLength)) return;
  const bool first = activationCurve.evaluate(time) > 0.5f;
  if (GameObject* object = targetObject01.get()) object->setActive(first);
  if (GameObject* object = targetObject02.get()) object->setActive(!first);
}

}  // namespace carom
