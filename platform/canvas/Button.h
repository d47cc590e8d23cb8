#pragma once

#include "platform/canvas/Selectable.h"
#include "platform/core/Signal.h"

namespace carom {

// A selectable that raises onClick when a press is released on it while it is interactable.
// Listeners can be added, or all removed and replaced (Signal::clear then connect).
class Button : public Selectable {
 public:
  Signal<>& onClick() { return onClick_; }

  unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(PointerEventData& data) override;

 private:
  Signal<> onClick_;
};

}  // namespace carom
