/*
 * Applies one curve value to all three axes of its own transform.
 */
#include "ui/animation/SimpleAnimationScale.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Transform.h"

namespace carom {

void SimpleAnimationScale::moveToTime(float time) {
  if (scaleAllKeysLength == -1) scaleAllKeysLength = static_cast<int>(scaleAll.length());
  // The fallback of 1 is still written, so it replaces whatever scale the object had.
  const float value = scaleAllKeysLength >= 2 ? scaleAll.evaluate(time) : 1.0f;
  transform()->setLocalScale({value, value, value});
}

// Only logs; the scale isn't touched.
void SimpleAnimationScale::testButton() { KDebug::LogPink("MALLET BUTTON PRESSED"); }

}  // namespace carom
