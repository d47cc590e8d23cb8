/*
 * Clamps the fill to 0..1 and sets the local x from it, keeping y and z; 0.25 between 2 and 10
 * gives 4.
 */
#include "ui/sprites/SVGFillImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace carom {

void SVGFillImage::updateDisplay(float fillValue) {
  fillAmount = std::clamp(fillValue, 0.0f, 1.0f);
  pos = transform()->localPosition();
  pos.x = startX + fillAmount * std::fabs(endX - startX);
  transform()->setLocalPosition(pos);
}

}  // namespace carom
