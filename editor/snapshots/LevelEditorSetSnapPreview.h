#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
struct SnapshotTexture;

// One level set in the stack: its snapshot (one band of it for a generated set) with the set id,
// a cover over rows past the level's capacity, and a drag that copies this set onto another preview.
// Presses send "LevelSetWasSelected" (with the preview) up to the stack.
class LevelEditorSetSnapPreview : public Component, public PointerHandler {
 public:
  static constexpr const char* kWasSelected = "LevelSetWasSelected";
  static constexpr const char* kWasDeselected = "LevelSetWasDeselected";
  static constexpr const char* kSetsDidChange = "levelSetsDidChange";
  static constexpr float kMissingHeight = 55.0f;

  Ref<RawImage> snapshot;
  Ref<RectTransform> snapRect;
  Ref<Text> setIDLabel;
  float maxSnapWidth = 420.0f;
  float snapHeight = 0.0f;
  Ref<GameObject> clearScreen;
  bool hasProceduralContent = false;
  Ref<Image> highlightRect;
  Ref<RectTransform> badRowCover;
  Ref<GameObject> topBorder;
  Ref<RectTransform> myRect;
  std::string levelSetID;
  bool selected = false;
  bool didDrag = false;
  Vector3 moveStart;
  Vector3 moveDestination;

  void setLevelSet(std::string_view setID, bool setHasRows, bool hasProc);
  void showBadRows(int rowCount, int badRowCount);
  void setSelected(bool flag);
  void layout(float x, float y, float z, float time);
  void buttonWasPressed();
  void showHighlight(bool shown);

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

 private:
  // The other preview of the same stack under a screen point.
  LevelEditorSetSnapPreview* previewAt(Vector2 screen) const;
  void setHeight(float height);
  std::shared_ptr<SnapshotTexture> shown_;
  AnimationHelper::Handle move_;
};

}  // namespace carom
