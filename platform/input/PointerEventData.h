#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

enum PointerEventKind : unsigned {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kBeginDrag = 1u << 3,
  kDrag = 1u << 4,
  kEndDrag = 1u << 5,
};

// One pointer's event as handlers see it. Positions are screen pixels from the bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  bool dragging = false;
  // The object the press went to (the one handling it), and what the press hit first.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerPressRaycast;
  Ref<GameObject> pointerDrag;
  // Set by a handler to keep the event from others on the same object.
  bool used = false;
};

// Implemented by components that take pointer events. pointerEvents() says which kinds (bits of
// PointerEventKind); the input system sends each kind to the nearest object, from what the
// pointer hit upwards, with an enabled component that takes it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual unsigned pointerEvents() const = 0;
  virtual void onPointerDown(PointerEventData&) {}
  virtual void onPointerUp(PointerEventData&) {}
  virtual void onPointerClick(PointerEventData&) {}
  virtual void onBeginDrag(PointerEventData&) {}
  virtual void onDrag(PointerEventData&) {}
  virtual void onEndDrag(PointerEventData&) {}
};

}  // namespace carom
