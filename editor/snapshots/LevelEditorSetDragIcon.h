/*
 * Holds the shared state of a set drag. The dragged preview finds the icon through current(),
 * writes itself in as source and the preview under the pointer as destination, and reads the
 * destination back on release before cleanup clears both.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class LevelEditorSetSnapPreview;
class RawImage;
class RectTransform;
struct SnapshotTexture;

// The snapshot that follows the pointer while a set preview is dragged; one per editor scene.
class LevelEditorSetDragIcon : public Component {
 public:
  // The vertical position at which cleanup parks the icon, in place of hiding it.
  static constexpr float kOutOfSight = -5000.0f;

  Ref<RawImage> snapshot;
  bool levelSetIsDragging = false;
  Ref<LevelEditorSetSnapPreview> levelSetDragSource;
  Ref<LevelEditorSetSnapPreview> levelSetDragDestination;
  Ref<RectTransform> parentRect;
  Ref<RectTransform> myRect;

  static LevelEditorSetDragIcon* current();

  void showLevelSet(std::string_view setID, const Rect& uvRect);
  void moveTo(Vector2 screenPoint);
  void cleanup();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // Shares ownership of the texture on the image, so it lives as long as it is shown.
  std::shared_ptr<SnapshotTexture> shown_;
  static inline Ref<LevelEditorSetDragIcon> inScene_;
};

}  // namespace carom
