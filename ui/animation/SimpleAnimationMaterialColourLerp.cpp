/*
 * Turns the curve's value into a blend factor and writes the resulting colour to the material. The
 * clamp stops an overshooting curve at the end colour: 1.2 counts as 1.
 */
#include "ui/animation/SimpleAnimationMaterialColourLerp.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationMaterialColourLerp::moveToTime(float time) {
  Renderer* renderer = theRenderer.get();
  if (renderer == nullptr || !animates(lerpCurve, lerpCurveKeysLength)) return;
  const float factor = std::clamp(lerpCurve.evaluate(time), 0.0f, 1.0f);
  renderer->material().setColor(matColourVariable, Rgba::lerp(startColour, endColour, factor));
}

}  // namespace carom
