/*
 * Each late update drops expired points from the back of a deque and may add the newest at the
 * front; submit turns what is left into one mesh in the draw list.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineStrip.h"
#include "platform/render/RenderContext.h"

namespace carom {
namespace {

// Rebuilt by every trail each frame and copied into the draw list, so all trails share one.
struct TrailBuffers {
  std::vector<LineStrip::Point> strip;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

TrailBuffers& buffers() {
  static TrailBuffers shared;
  return shared;
}

}  // namespace

void TrailRenderer::lateUpdate() {
  const double now = Time::time();
  while (!points_.empty() && now - points_.back().born > time) points_.pop_back();
  // Expiry comes before this test, so a trail that stops emitting still shrinks away.
  if (!emitting) return;
  const Vector2 here = transform()->position().xy();
  if (points_.empty() || Vector2::distance(points_.front().position, here) >= minVertexDistance) {
    points_.push_front({here, now});
  }
}

void TrailRenderer::submit(RenderContext& context) {
  // A ribbon needs two points, and the age below divides by time.
  if (points_.size() < 2 || time <= 0.0f) return;
  const double now = Time::time();
  const Rgba tint = sharedMaterial()->modulation();
  TrailBuffers& scratch = buffers();
  scratch.strip.clear();
  for (const Stamp& stamp : points_) {
    // Age runs from 0 to 1: with time 0.5, a point born 0.2 s ago has age 0.4, so the default
    // widths give 0.2 - 0.2 * 0.4 = 0.12.
    const float age = std::min(1.0f, static_cast<float>((now - stamp.born) / time));
    scratch.strip.push_back({stamp.position, (startWidth + (endWidth - startWidth) * age) * widthMultiplier,
                             Rgba::lerp(startColor, endColor, age) * tint});
  }
  LineStrip::build(scratch.strip, false, scratch.vertices, scratch.indices);
  context.draws.addWorldMesh(nullptr, scratch.vertices, scratch.indices, drawKey(), layerBit());
}

}  // namespace carom
