/*
 * Turns a list of positions into a coloured ribbon of triangles for the frame's draw list.
 * submit() fills points_ with placed, sized and tinted points, then either strips the whole line
 * through LineStrip or lets buildDots() cut it up. Both ways leave their result in vertices_ and
 * indices_, which go out as one world mesh without a texture. The member vectors are scratch space
 * refilled on each submit, so buildDots() depends on points_ being filled first.
 */
#include "platform/render/LineRenderer.h"

#include <SDL_render.h>

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::setPosition(int index, Vector3 position) {
  // An index outside the list is ignored; the list never grows here.
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::buildDots(int tiles, float fill) {
  vertices_.clear();
  indices_.clear();
  float length = 0.0f;
  for (std::size_t i = 1; i < points_.size(); ++i) length += (points_[i].position - points_[i - 1].position).magnitude();
  // Written as a negated test so that a NaN length stops here too, with the output left empty.
  if (!(length > 0.0f) || fill == 0.0f) return;
  const float tile = length / static_cast<float>(tiles);
  // Walks the polyline once; each dot is a straight piece of the segment it starts in.
  std::size_t segment = 1;
  float segmentStart = 0.0f;
  for (int dot = 0; dot < tiles; ++dot) {
    const float from = static_cast<float>(dot) * tile;
    while (segment + 1 < points_.size()) {
      const float segmentLength = (points_[segment].position - points_[segment - 1].position).magnitude();
      // The walk only moves forward, since each dot starts further along than the one before. It
      // stops at the last segment even if rounding puts a start past its end.
      if (segmentStart + segmentLength > from) break;
      segmentStart += segmentLength;
      ++segment;
    }
    const LineStrip::Point& a = points_[segment - 1];
    const LineStrip::Point& b = points_[segment];
    const float span = (b.position - a.position).magnitude();
    if (!(span > 0.0f)) continue;
    const float t0 = std::clamp((from - segmentStart) / span, 0.0f, 1.0f);
    // A dot is cut short at the end of its segment instead of bending round the corner: on a
    // segment 3 long, a dot from 2 to 3.5 stops at 3.
    const float t1 = std::clamp((from + fill * tile - segmentStart) / span, t0, 1.0f);
    auto at = [&](float t) {
      return LineStrip::Point{a.position + (b.position - a.position) * t, a.width + (b.width - a.width) * t,
                              Rgba::lerp(a.colour, b.colour, t)};
    };
    dot_ = {at(t0), at(t1)};
    LineStrip::build(dot_, false, dotVertices_, dotIndices_);
    // Each dot's indices count from 0, so they are shifted past the vertices already there: the
    // second dot's 0..3 become 4..7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), dotVertices_.begin(), dotVertices_.end());
    for (int index : dotIndices_) indices_.push_back(base + index);
  }
}

void LineRenderer::submit(RenderContext& context) {
  const int n = positionCount();
  if (n < 2) return;
  const Rgba tint = sharedMaterial()->modulation();
  points_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Width and colour follow the point's index, not the distance along the line: three points get
    // 0, 0.5 and 1 however unevenly they are spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vector3 p = useWorldSpace ? positions[i] : transform()->transformPoint(positions[i]);
    points_[i] = {p.xy(), (startWidth + (endWidth - startWidth) * t) * widthMultiplier,
                  Rgba::lerp(startColor, endColor, t) * tint};
  }
  const Material& material = *sharedMaterial();
  const int tiles = static_cast<int>(material.getVector(kTiling, {0, 0, 0, 0})[0]);
  const float fill = material.getFloat(kDotFill, 1.0f);
  if (tiles > 0 && fill < 1.0f && !loop)
    buildDots(tiles, std::max(fill, 0.0f));
  else
    LineStrip::build(points_, loop, vertices_, indices_);
  context.draws.addWorldMesh(nullptr, vertices_, indices_, drawKey(), layerBit());
}

}  // namespace carom
