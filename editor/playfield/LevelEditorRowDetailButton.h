#pragma once

#include <cstdint>
#include <memory>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;
class Image;
class LevelEditorPlayfield;
class LevelRowMeta;
class Text;

// The button beside one board row: shows whether the slot holds a generated or a hand-placed row,
// opens the row's details on a press, and copies its row onto another row button it is dragged to.
class LevelEditorRowDetailButton : public Component, public PointerHandler {
 public:
  static constexpr const char* kRowDetailsPanel = "LevelEditorRowDetails";
  static constexpr Rgba kDropColour = Rgba::fromHex(0x3CC46BFF);

  std::int32_t rowNumber = 0;
  Ref<LevelEditorPlayfield> playfield;
  std::shared_ptr<LevelRowMeta> myRow;
  Ref<GameObject> proceduralIcon;
  Ref<GameObject> specificIcon;
  Ref<Image> svgBackdrop;
  Ref<Text> rowLabel;
  Rgba startColor = Rgba::white();
  Ref<GameObject> dragIcon;
  bool didDrag = false;
  bool isListening = false;

  void reset(std::int32_t row, LevelEditorPlayfield& board);
  void updateDisplay();
  void buttonWasPressed();
  void showNullRow();
  void setToDragSource(LevelEditorRowDetailButton* source);
  void restoreColour();

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

 private:
  // The row button of the same column under a screen point; none over anything else.
  LevelEditorRowDetailButton* buttonAt(Vector2 screen) const;
  void moveDragIcon(Vector2 screen);
  bool colourTaken_ = false;
  NotificationSubscription rowsChanged_;
};

}  // namespace carom
