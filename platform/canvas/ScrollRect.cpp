/*
 * Scrolls content under a viewport by drags, set positions and inertia, which all go through
 * moveContent. That method applies the axis switches and the clamping, tells listeners and returns
 * the movement that really happened. Drag events add up this movement, lateUpdate turns it into a
 * velocity once a frame, and after the drag ends the same velocity carries the content on until it
 * slows or meets an edge.
 */
#include "platform/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

constexpr float kStopSpeed = 1.0f;

// Takes the extremes of all four corners, so a rotated element is measured by its upright bounds
// in canvas units.
void boundsOf(const RectTransform& rt, Vector2& min, Vector2& size) {
  const auto corners = rt.canvasCorners();
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  min = lo;
  size = hi - lo;
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->getComponent<RectTransform>();
}

float ScrollRect::canvasScale() const {
  const RectTransform* v = view();
  const Canvas* c = v ? v->canvas() : nullptr;
  return c ? c->scaleFactor() : 1.0f;
}

bool ScrollRect::bounds(Vector2& contentMin, Vector2& contentSize, Vector2& viewMin, Vector2& viewSize) const {
  const RectTransform* c = content.get();
  const RectTransform* v = view();
  if (!c || !v) return false;
  boundsOf(*c, contentMin, contentSize);
  boundsOf(*v, viewMin, viewSize);
  return true;
}

// The hidden length is negative for content smaller than the viewport: its far edge then lies inside.
Vector2 ScrollRect::normalizedPosition() const {
  Vector2 cMin, cSize, vMin, vSize;
  if (!bounds(cMin, cSize, vMin, vSize)) return {};
  const auto axis = [](float cm, float cs, float vm, float vs) {
    // Content 300 long in a viewport of 100 hides 200; with its lower edge 50 below the
    // viewport's, the position is 50 / 200 = 0.25.
    const float hidden = cs - vs;
    if (std::fabs(hidden) < 0.001f) return vm > cm ? 1.0f : 0.0f;
    return (vm - cm) / hidden;
  };
  return {axis(cMin.x, cSize.x, vMin.x, vSize.x), axis(cMin.y, cSize.y, vMin.y, vSize.y)};
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
  setAxisPosition(0, position.x);
  setAxisPosition(1, position.y);
}

void ScrollRect::setAxisPosition(int axis, float position) {
  Vector2 cMin, cSize, vMin, vSize;
  if (!bounds(cMin, cSize, vMin, vSize)) return;
  const float at = std::clamp(position, 0.0f, 1.0f);
  if (axis == 0) {
    // The inverse of normalizedPosition: at 0.25 with 200 hidden, the content's edge goes 50 below
    // the viewport's.
    moveContent({vMin.x - at * (cSize.x - vSize.x) - cMin.x, 0.0f});
  } else {
    moveContent({0.0f, vMin.y - at * (cSize.y - vSize.y) - cMin.y});
  }
}

Vector2 ScrollRect::moveContent(Vector2 offset) {
  RectTransform* c = content.get();
  Vector2 cMin, cSize, vMin, vSize;
  if (!c || !bounds(cMin, cSize, vMin, vSize)) return {};
  if (!horizontal) offset.x = 0;
  if (!vertical) offset.y = 0;
  if (movementType == MovementType::Clamped) {
    const auto clampAxis = [](float move, float cm, float cs, float vm, float vs) {
      // The content's lower edge may go from vm - (cs - vs) up to vm (or stay put when smaller).
      const float lowest = vm - std::max(0.0f, cs - vs);
      // Content of 300 in a viewport of 100 at 0 may range from -200 to 0; content of 60 may slide
      // from 0 to 40, staying inside.
      const float highest = cs > vs ? vm : vm + (vs - cs);
      const float target = std::clamp(cm + move, std::min(lowest, highest), std::max(lowest, highest));
      return target - cm;
    };
    offset = {clampAxis(offset.x, cMin.x, cSize.x, vMin.x, vSize.x),
              clampAxis(offset.y, cMin.y, cSize.y, vMin.y, vSize.y)};
  }
  // Pushing against an edge ends here, so listeners are not told of a move that did not happen.
  if (offset.sqrMagnitude() < 1e-8f) return {};
  c->setAnchoredPosition(c->anchoredPosition() + offset);
  onValueChanged_.emit(normalizedPosition());
  return offset;
}

// A press stops content that is still coasting, even if no drag follows.
void ScrollRect::onPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& data) {
  dragging_ = true;
  velocity_ = {};
  lastDragPosition_ = data.position;
  dragMoved_ = {};
}

void ScrollRect::onDrag(PointerEventData& data) {
  // The pointer moves in pixels: 20 pixels at a scale of 2 are 10 canvas units.
  const Vector2 delta = (data.position - lastDragPosition_) / canvasScale();
  lastDragPosition_ = data.position;
  // Several drag events may arrive in one frame, so they are summed. Counting the clamped movement
  // keeps a pull against an edge from building up speed.
  dragMoved_ += moveContent(delta);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
  const float dt = Time::unscaledDeltaTime();
  // Each frame goes halfway to the new speed: a steady 600 from rest gives 300, 450, 525. Holding
  // still halves it each frame, so a pause before release weakens the flick.
  if (dragging_) {
    // Velocity from the last frame's drag movement, smoothed like a finger flick.
    if (dt > 0) velocity_ = Vector2::lerp(velocity_, dragMoved_ / dt, 0.5f);
    dragMoved_ = {};
    return;
  }
  if (!inertia || dt <= 0 || velocity_.magnitude() < kStopSpeed) {
    velocity_ = {};
    return;
  }
  // The power of dt makes the slowing independent of the frame rate: a rate of 0.25 leaves half
  // the speed after half a second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
  const Vector2 moved = moveContent(velocity_ * dt);
  // Hitting a clamped edge stops that axis.
  if (std::fabs(moved.x) < 1e-4f) velocity_.x = 0;
  if (std::fabs(moved.y) < 1e-4f) velocity_.y = 0;
}

}  // namespace carom
