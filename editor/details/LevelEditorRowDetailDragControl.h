#pragma once

#include "editor/details/WeightDragSteps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class LevelEditorRowDetailItem;

// The value of an item as a handle: a vertical drag moves the value five increments per step, a
// click opens the item's value editor.
class LevelEditorRowDetailDragControl : public Component, public PointerHandler {
 public:
  Ref<LevelEditorRowDetailItem> details;

  unsigned pointerEvents() const override { return kPointerClick | kBeginDrag | kDrag | kEndDrag; }
  void onPointerClick(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData&) override {}
  void dragBy(float verticalMovement);

 private:
  WeightDragSteps drag_;
};

}  // namespace carom
