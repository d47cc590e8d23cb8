#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"

namespace carom {

// A polyline of a width that runs from startWidth to endWidth (times widthMultiplier), coloured
// from startColor to endColor, in world space or the object's local space.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Rgba startColor = Rgba::white();
  Rgba endColor = Rgba::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPosition(int index, Vector3 position);

  void submit(RenderContext& context) override;

 private:
  std::vector<LineStrip::Point> points_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace carom
