/*
 * Writes the curve's value under the property named by matVariable, on the image's existing
 * material, so other users of that material object see it too.
 */
#include "ui/animation/SimpleAnimationSVGImageMaterialFloatLerp.h"

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationSVGImageMaterialFloatLerp::moveToTime(float time) {
  Image* image = theSVGImage.get();
  if (image == nullptr || !image->material || !animates(lerpCurve, lerpCurveKeysLength)) return;
  image->material->setFloat(matVariable, lerpCurve.evaluate(time));
}

}  // namespace carom
