/*
 * Lets derived tracks pass in a curve and a property name, while this class finds the renderer and
 * writes the value.
 */
#include "ui/animation/SimpleAnimationSVGRendererMaterialFloat.h"

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationSVGRendererMaterialFloat::writeFloat(const AnimationCurve& curve, std::string_view property,
                                                        float time) {
  SpriteRenderer* renderer = targetRenderer.get();
  // The single curveKeysLength belongs to one curve, so a derived track has to pass the same one
  // each time.
  if (renderer == nullptr || !animates(curve, curveKeysLength)) return;
  renderer->material().setFloat(property, curve.evaluate(time));
}

}  // namespace carom
