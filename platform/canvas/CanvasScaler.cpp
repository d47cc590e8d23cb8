/*
 * Works out the pixels per canvas unit, falling back to the fixed factor when a size is unusable.
 */
#include "platform/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace carom {

float CanvasScaler::scaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
      screenWidth <= 0 || screenHeight <= 0) {
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(static_cast<float>(screenWidth) / referenceResolution.x,
                    static_cast<float>(screenHeight) / referenceResolution.y);
  }
  const float widthLog = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float heightLog = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at match 0.5
  // give 1, not the average 1.25.
  return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight);
}

}  // namespace carom
