/*
 * Samples lerpCurve at the track time and writes the result to the global time scale.
 */
#include "ui/animation/SimpleAnimationTimeScale.h"

#include "platform/core/Time.h"

namespace carom {

void SimpleAnimationTimeScale::moveToTime(float time) {
  if (animates(lerpCurve, lerpCurveKeysLength)) Time::setTimeScale(lerpCurve.evaluate(time));
}

}  // namespace carom
