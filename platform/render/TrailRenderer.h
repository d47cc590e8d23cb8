#pragma once

#include <deque>

#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"

namespace carom {

// A ribbon behind a moving object: a point is added each frame the object has moved at least
// minVertexDistance, and each point fades out over `time` seconds of game time. The newest point
// has startWidth and startColor.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  Rgba startColor = Rgba::white();
  Rgba endColor = Rgba::white().withAlpha(0.0f);
  bool emitting = true;

  void clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void submit(RenderContext& context) override;

 protected:
  void lateUpdate() override;

 private:
  struct Stamp {
    Vector2 position;
    double born = 0;
  };
  std::deque<Stamp> points_;
};

}  // namespace carom
