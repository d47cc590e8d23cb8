#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

namespace carom {

void TrailRenderer::lateUpdate() {
  const double now = Time::time();
  while (!points_.empty() && now - points_.back().born > time) points_.pop_back();
  if (!emitting) return;
  const Vector2 here = transform()->position().xy();
  if (points_.empty() || Vector2::distance(points_.front().position, here) >= minVertexDistance) {
    points_.push_front({here, now});
  }
}

void TrailRenderer::submit(RenderContext& context) {
  if (points_.size() < 2 || time <= 0.0f) return;
  const double now = Time::time();
  const Rgba tint = sharedMaterial()->modulation();
  strip_.clear();
  for (const Stamp& stamp : points_) {
    const float age = std::min(1.0f, static_cast<float>((now - stamp.born) / time));
    strip_.push_back({stamp.position, (startWidth + (endWidth - startWidth) * age) * widthMultiplier,
                      Rgba::lerp(startColor, endColor, age) * tint});
  }
  LineStrip::build(strip_, false, vertices_, indices_);
  context.draws.addWorldMesh(nullptr, vertices_, indices_, drawKey(), layerBit());
}

}  // namespace carom
