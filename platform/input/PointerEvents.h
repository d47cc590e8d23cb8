#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/input/PointerEventData.h"

namespace carom {

// A pointer target whose events are signals: full-screen tap catchers, world objects that are
// dragged, and tests.
class PointerEvents : public Component, public PointerHandler {
 public:
  Signal<const PointerEventData&> down;
  Signal<const PointerEventData&> up;
  Signal<const PointerEventData&> click;
  Signal<const PointerEventData&> beginDrag;
  Signal<const PointerEventData&> drag;
  Signal<const PointerEventData&> endDrag;
  // Which kinds this target takes; others pass on to objects above it.
  unsigned accepted = kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;

  unsigned pointerEvents() const override { return accepted; }
  void onPointerDown(PointerEventData& e) override { down.emit(e); }
  void onPointerUp(PointerEventData& e) override { up.emit(e); }
  void onPointerClick(PointerEventData& e) override { click.emit(e); }
  void onBeginDrag(PointerEventData& e) override { beginDrag.emit(e); }
  void onDrag(PointerEventData& e) override { drag.emit(e); }
  void onEndDrag(PointerEventData& e) override { endDrag.emit(e); }
};

}  // namespace carom
