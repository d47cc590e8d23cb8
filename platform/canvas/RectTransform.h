#pragma once

#include <array>
#include <string>

#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

class Canvas;

// The rectangle of a canvas element inside its parent's: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size added to the anchored span, and the anchored
// position of the pivot from the anchors' reference point. The anchored position is the object's
// Transform local position (x, y), so position tweens move elements; rotation and scale come from
// the Transform as well. Canvas units are the canvas scaler's reference pixels.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // A new canvas element (an object with a RectTransform) under `parent`.
  static RectTransform* create(std::string name, Transform* parent);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);
  // The element's rectangle relative to its pivot, in its own units.
  Rect rect() const;
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 offset);
  void setOffsetMax(Vector2 offset);
  // Sets the size along an axis, leaving the anchors as they are.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at all four corners of the parent with no offsets.
  void stretchToParent();

  // The corners in canvas units (from the canvas's lower-left), counter-clockwise from lower-left.
  std::array<Vector2, 4> canvasCorners() const;
  // The corners in screen pixels (y up).
  std::array<Vector2, 4> screenCorners() const;
  // The axis-aligned bounds of the screen corners.
  Rect screenRect() const;
  // A screen point in this element's rect space (relative to its pivot); false when the element
  // is not on a canvas or is collapsed.
  bool screenPointToLocalPoint(Vector2 screen, Vector2& local) const;

  RectTransform* parentRect() const;
  // The canvas this element draws on (the nearest ancestor with one), or nullptr.
  Canvas* canvas() const;

  // A 2-D affine map (a c tx / b d ty): local to canvas units.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& inner) const;
    bool invert(Affine& out) const;
  };
  Affine localToCanvas() const;

 private:
  // The rect and the map to canvas units together, so each ancestor's rect is worked out once.
  struct Placement {
    Rect rect;
    Affine toCanvas;
  };
  Placement placement() const;
  Rect rectWithin(const Rect* parent) const;
  Affine localMatrix(const Rect& own, const Rect* parent) const;
};

}  // namespace carom
