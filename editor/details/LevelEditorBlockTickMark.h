#pragma once

#include <cstdint>

#include "editor/details/WeightDragSteps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class GameObject;
class Text;

// The weight of one table entry, on a cell or a count entry: a press toggles it between 0 and
// 100, a vertical drag moves it in steps of five, the adjust buttons by their own amount.
class LevelEditorBlockTickMark : public Component, public PointerHandler {
 public:
  static constexpr std::int32_t kToggledWeight = 100;

  Ref<GameObject> tickMark;
  Ref<Text> weightLabel;
  std::int32_t weightValue = 0;
  bool selected = false;
  bool didDrag = false;

  // Above 0 the entry is selected and labelled; otherwise unlabelled, and hidden altogether when
  // disableZeroWeight is set.
  void setWeight(std::int32_t weight, bool disableZeroWeight);
  void setSelected(bool flag);
  // A weight of 0 or less becomes 100, any other 0; the entry stays visible.
  void toggle();
  void adjustWeightWasPressed(std::int32_t amount);
  bool isSelected() const { return selected; }

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onBeginDrag(PointerEventData&) override {}
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData&) override {}
  // One vertical movement of a drag, in canvas units.
  void dragBy(float verticalMovement);

 private:
  WeightDragSteps drag_;
};

}  // namespace carom
