#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class RectTransform;

// Scrolls a content rectangle inside a viewport (its own rectangle unless one is set) by
// dragging, with inertia after release. Clamped movement keeps the content covering the viewport
// where it can. Normalised positions run 0..1: 0 puts the content's left / bottom edge on the
// viewport's, 1 its right / top edge (so content smaller than the viewport sits at that side).
class ScrollRect : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  // The fraction of velocity kept after one second.
  float decelerationRate = 0.135f;

  // Raised with the normalised position whenever the content moved.
  Signal<Vector2>& onValueChanged() { return onValueChanged_; }

  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  // Each moves the content along its own axis only.
  void setHorizontalNormalizedPosition(float x) { setAxisPosition(0, x); }
  void setVerticalNormalizedPosition(float y) { setAxisPosition(1, y); }
  Vector2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }

  unsigned pointerEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

 protected:
  void lateUpdate() override;

 private:
  RectTransform* view() const;
  // Content and viewport bounds in canvas units.
  bool bounds(Vector2& contentMin, Vector2& contentSize, Vector2& viewMin, Vector2& viewSize) const;
  // Moves the content by an offset in canvas units, clamped when asked; returns the move made.
  Vector2 moveContent(Vector2 offset);
  // 0 horizontal, 1 vertical.
  void setAxisPosition(int axis, float position);
  float canvasScale() const;

  Signal<Vector2> onValueChanged_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 lastDragPosition_;
  Vector2 dragMoved_;
};

}  // namespace carom
