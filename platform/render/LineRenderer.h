#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"

namespace carom {

// A polyline of a width that runs from startWidth to endWidth (times widthMultiplier), coloured
// from startColor to endColor, in world space or the object's local space. A material with a
// "_MainTex_ST" tiling and a "_DotFill" below 1 draws the line as that many dots along its length,
// each filling that part of its tile, so a dotted line keeps its dots' size as it stretches.
class LineRenderer : public Renderer {
 public:
  static constexpr std::string_view kTiling = "_MainTex_ST";
  static constexpr std::string_view kDotFill = "_DotFill";

  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Rgba startColor = Rgba::white();
  Rgba endColor = Rgba::white();

  LineRenderer();
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPosition(int index, Vector3 position);

  void submit(RenderContext& context) override;

 private:
  // The dots of the line in points_, appended to vertices_ and indices_.
  void buildDots(int tiles, float fill);

  std::vector<LineStrip::Point> points_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<LineStrip::Point> dot_;
  std::vector<SDL_Vertex> dotVertices_;
  std::vector<int> dotIndices_;
};

}  // namespace carom
