/*
 * Turns anchors, pivot and size into rectangles, and into maps from an element's own space to
 * canvas units. Both depend on the parent, so each query climbs the chain of parent RectTransforms
 * and works its way back down; nothing is cached, and a change to an ancestor shows at the next
 * call. The corner and point queries build on placement, and the canvas scale factor then converts
 * between canvas units and screen pixels.
 */
#include "platform/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/Canvas.h"
#include "platform/core/GameObject.h"

namespace carom {

// Applies inner first and this map second, so a parent's map goes on the left.
RectTransform::Affine RectTransform::Affine::then(const Affine& inner) const {
  return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
          b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

// Returns false and leaves out untouched when the map is flattened, as with a zero scale. Out must
// be another object than this one, because it is written while a to d are still being read.
bool RectTransform::Affine::invert(Affine& out) const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  out.a = d / det;
  out.b = -b / det;
  out.c = -c / det;
  out.d = a / det;
  // Undoes the translation in the inverted axes: scale 2 with tx 10 gives a factor of 0.5 and a tx
  // of -5, so 10 maps back to 0.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

RectTransform* RectTransform::create(std::string name, Transform* parent) {
  return GameObject::create(std::move(name), parent)->addComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const { return transform()->localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vector2 position) {
  const Vector3 current = transform()->localPosition();
  transform()->setLocalPosition({position.x, position.y, current.z});
}

// Looks at the direct parent only. An object without a RectTransform in between makes the element
// a root for sizes and placement.
RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->getComponentInParent<Canvas>(true); }

Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  if (!parent) return rectWithin(nullptr);
  const Rect p = parent->rect();
  return rectWithin(&p);
}

// With a parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of -20, the width is 200 - 20 =
// 180, and a pivot of 0.5 puts x at -90.
Rect RectTransform::rectWithin(const Rect* parent) const {
  Vector2 size = sizeDelta;
  if (parent) {
    size.x += parent->width * (anchorMax.x - anchorMin.x);
    size.y += parent->height * (anchorMax.y - anchorMin.y);
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

// Moves one corner and keeps the other. With size 100, pivot 0.5 and position 0, changing the
// minimum from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
void RectTransform::setOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  setAnchoredPosition(anchoredPosition() + Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)});
}

void RectTransform::setOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  setAnchoredPosition(anchoredPosition() + Vector2{offset.x * pivot.x, offset.y * pivot.y});
}

// Solves rectWithin for sizeDelta: 300 wanted in a stretched 400 parent gives -100. Without a
// parent rectangle the size is stored as it is.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = parentRect() ? parentRect()->rect() : Rect{};
  if (axis == Axis::Horizontal) {
    sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
  }
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  setAnchoredPosition({0, 0});
}

RectTransform::Affine RectTransform::localMatrix(const Rect& own, const Rect* parent) const {
  Vector2 origin{-own.x, -own.y};  // a root element's lower-left sits at the canvas origin
  if (parent) {
    const Rect& p = *parent;
    // The reference point lies between the anchors at the pivot's fraction, so a stretched element
    // with pivot 0 is placed from the parent's left edge.
    const Vector2 reference{p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                            p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    origin = reference + anchoredPosition();
  }
  const Transform* t = transform();
  const float radians = t->localRotation() * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const Vector3 scale = t->localScale();
  // Scale applies first, then the rotation, both about the pivot, which is the origin of the
  // element's own space.
  return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, origin.x, origin.y};
}

// The parent is placed first because this element's size and reference point both need its
// rectangle.
RectTransform::Placement RectTransform::placement() const {
  const RectTransform* parent = parentRect();
  if (!parent) {
    const Rect own = rectWithin(nullptr);
    return {own, localMatrix(own, nullptr)};
  }
  const Placement above = parent->placement();
  const Rect own = rectWithin(&above.rect);
  return {own, above.toCanvas.then(localMatrix(own, &above.rect))};
}

RectTransform::Affine RectTransform::localToCanvas() const { return placement().toCanvas; }

std::array<Vector2, 4> RectTransform::canvasCorners() const {
  const Placement placed = placement();
  const Rect& r = placed.rect;
  const Affine& m = placed.toCanvas;
  return {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMax(), r.yMin()}), m.apply({r.xMax(), r.yMax()}),
          m.apply({r.xMin(), r.yMax()})};
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
  std::array<Vector2, 4> corners = canvasCorners();
  const Canvas* c = canvas();
  const float scale = c ? c->scaleFactor() : 1.0f;
  for (Vector2& corner : corners) corner *= scale;
  return corners;
}

Rect RectTransform::screenRect() const {
  const auto corners = screenCorners();
  // Starts from a real corner, not zero, so the bounds do not stretch to the screen's origin.
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Goes from pixels to canvas units, then through the inverse map. On failure local keeps its old
// value.
bool RectTransform::screenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  const Canvas* c = canvas();
  if (!c || c->scaleFactor() <= 0.0f) return false;
  Affine inverse;
  if (!localToCanvas().invert(inverse)) return false;
  local = inverse.apply(screen / c->scaleFactor());
  return true;
}

}  // namespace carom
