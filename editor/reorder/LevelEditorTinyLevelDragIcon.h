#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class LevelEditorTinyLevelDisplay;
class RectTransform;

// The tile that follows the pointer while a level tile is dragged, and who is dragged where; one
// per reorder panel.
class LevelEditorTinyLevelDragIcon : public Component {
 public:
  static constexpr float kOutOfSight = -5000.0f;

  bool levelIsDragging = false;
  Ref<LevelEditorTinyLevelDisplay> dragSource;
  Ref<LevelEditorTinyLevelDisplay> dragDestination;
  Ref<LevelEditorTinyLevelDisplay> dragIcon;
  Ref<RectTransform> parentRect;

  static LevelEditorTinyLevelDragIcon* current();

  void showLevel(std::string_view levelID);
  void moveTo(Vector2 screenPoint);
  void hideIcon();
  void cleanup();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  static inline Ref<LevelEditorTinyLevelDragIcon> inScene_;
};

}  // namespace carom
