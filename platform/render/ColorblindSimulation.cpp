/*
 * Picks the colour-vision effect to draw with by walking the cameras, and recolours an RGBA frame
 * in place through a 3 by 3 matrix. The two halves share no state: active() hands out the effect,
 * and apply() works from the type it is passed.
 */
#include "platform/render/ColorblindSimulation.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"

namespace carom {
namespace {

using Matrix = std::array<float, 9>;

// Rows give the red, green and blue a viewer sees from the source's red, green and blue.
Matrix matrixFor(VisionType type) {
  switch (type) {
    case VisionType::protanopia: return {0.567f, 0.433f, 0.0f, 0.558f, 0.442f, 0.0f, 0.0f, 0.242f, 0.758f};
    case VisionType::deuteranopia: return {0.625f, 0.375f, 0.0f, 0.7f, 0.3f, 0.0f, 0.0f, 0.3f, 0.7f};
    case VisionType::tritanopia: return {0.95f, 0.05f, 0.0f, 0.0f, 0.433f, 0.567f, 0.0f, 0.475f, 0.525f};
    case VisionType::normal: break;
  }
  // The identity, for normal. Each row here and above sums to 1, so white and greys keep their
  // value.
  return {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace

std::string_view ColorblindSimulation::typeName(VisionType type) {
  switch (type) {
    case VisionType::normal: return "normal";
    case VisionType::protanopia: return "protanopia";
    case VisionType::deuteranopia: return "deuteranopia";
    case VisionType::tritanopia: return "tritanopia";
  }
  return "normal";
}

const ColorblindSimulation* ColorblindSimulation::active() {
  for (const Camera* camera : Camera::allCameras()) {
    const auto* effect = camera->gameObject()->getComponent<ColorblindSimulation>();
    if (effect != nullptr && effect->enabled() && effect->type != VisionType::normal) return effect;
  }
  return nullptr;
}

void ColorblindSimulation::apply(VisionType type, PixelBuffer& frame) {
  if (type == VisionType::normal) return;
  const Matrix m = matrixFor(type);
  // Adding a half makes the truncating cast round to nearest: pure red under protanopia gives
  // 0.567 * 255 = 144.585, stored as 145.
  const auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
    // All three source values are read before the first write, because each output mixes the
    // original colours.
    const float r = frame.rgba[i], g = frame.rgba[i + 1], b = frame.rgba[i + 2];
    frame.rgba[i] = channel(m[0] * r + m[1] * g + m[2] * b);
    frame.rgba[i + 1] = channel(m[3] * r + m[4] * g + m[5] * b);
    frame.rgba[i + 2] = channel(m[6] * r + m[7] * g + m[8] * b);
  }
}

}  // namespace carom
