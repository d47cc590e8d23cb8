#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

namespace carom {

void LineRenderer::setPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::submit(RenderContext& context) {
  const int n = positionCount();
  if (n < 2) return;
  const Rgba tint = sharedMaterial()->modulation();
  points_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vector3 p = useWorldSpace ? positions[i] : transform()->transformPoint(positions[i]);
    points_[i] = {p.xy(), (startWidth + (endWidth - startWidth) * t) * widthMultiplier,
                  Rgba::lerp(startColor, endColor, t) * tint};
  }
  LineStrip::build(points_, loop, vertices_, indices_);
  context.draws.addWorldMesh(nullptr, vertices_, indices_, drawKey(), layerBit());
}

}  // namespace carom
