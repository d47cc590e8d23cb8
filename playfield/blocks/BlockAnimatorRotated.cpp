/*
 * Turns the sprite and its off-centre offset together on reset.
 */
#include "playfield/blocks/BlockAnimatorRotated.h"

#include "platform/core/Transform.h"

namespace carom {

void BlockAnimatorRotated::reset(float angle) {
  BlockAnimator::reset(angle);
  const float band = angleBand(angle);
  if (blockVisualParent) {
    // Each band turns the offset a further quarter counter-clockwise: (2, 1) becomes (-1, 2) at
    // 90, (-2, -1) at 180 and (1, -2) at 270.
    Vector3 offset{xOffset, yOffset, 0.0f};
    if (band == 90.0f) offset = {-yOffset, xOffset, 0.0f};
    if (band == 180.0f) offset = {-xOffset, -yOffset, 0.0f};
    if (band == 270.0f) offset = {yOffset, -xOffset, 0.0f};
    blockVisualParent->setLocalPosition(offset);
  }
  if (blockSVGTransform) blockSVGTransform->setLocalRotation(band);
}

}  // namespace carom
