#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class Camera;
class GameObject;
class Image;
class LevelMeta;
class RawImage;
class RectTransform;
class Text;
class Transform;
struct SnapshotTexture;

// A small picture of one level: the snapshots of its sets stacked from the bottom up to the rows
// of its third star, scaled to fit. Stands for a level id also when no level has it (a plus). A
// tap sends "showLevelSelectPopup", a drag onto another tile "tinyDisplayDragDidComplete", both up
// to the reorder panel.
class LevelEditorTinyLevelDisplay : public Component, public PointerHandler {
 public:
  static constexpr const char* kShowPopup = "showLevelSelectPopup";
  static constexpr const char* kDragDidComplete = "tinyDisplayDragDidComplete";
  static constexpr std::size_t kSnapPoolSize = 10;

  Ref<Transform> snapHolder;
  Ref<Text> levelLabel;
  Ref<GameObject> bigPlus;
  Ref<Image> outline;
  std::shared_ptr<LevelMeta> myLevel;
  Ref<RectTransform> myRect;
  float maxWidth = 100.0f;
  float maxHeight = 100.0f;
  int currentRows = 0;
  int totalRows = 0;
  bool needsGeneration = false;
  std::string itemID;
  float totalHeight = 0.0f;
  bool didDrag = false;

  void setLevel(std::string_view levelName, bool showRev);
  void setLevelImmediate(std::string_view levelName, bool showRev);
  void generateLevelDisplay();
  void levelWithIDDidUpdate(std::string_view levelID);
  void overrideID(std::string_view newID) { itemID = std::string(newID); }
  // Shows what other shows, labelled labelOverride (its own label when empty).
  void showAs(LevelEditorTinyLevelDisplay& other, std::string_view labelOverride);
  void fakeLevelRev(std::string_view baseID, std::string_view fakeID);
  void setLabel(std::string_view labelID);
  void setRaycastTarget(bool active) { raycastTarget_ = active; }
  bool isOnScreen(const Camera* camera) const;
  bool isEmpty() const { return myLevel == nullptr; }
  const std::string& levelID() const { return itemID; }
  std::size_t shownSnapshots() const { return shown_.size(); }

  unsigned pointerEvents() const override {
    return raycastTarget_ ? (kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag) : 0u;
  }
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

 private:
  void showLevelRev();
  void resetSnapPool();
  RawImage* nextSnapshot();
  void showOutline(bool shown);
  static LevelEditorTinyLevelDisplay* tileAt(Vector2 screen, const LevelEditorTinyLevelDisplay* except);
  std::vector<Ref<RawImage>> snapPool_;
  std::vector<Ref<RawImage>> used_;
  std::vector<std::shared_ptr<SnapshotTexture>> shown_;
  bool raycastTarget_ = true;
};

}  // namespace carom
