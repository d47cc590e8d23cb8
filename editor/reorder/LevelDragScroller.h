#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class HorizontalLayoutGroup;
class LevelEditorTinyLevelDisplay;
class RectTransform;
class ScrollRect;

// One strip of level tiles: every level of a map from 1 to its highest available level. Tiles are
// pooled, and drawn one a frame and only once on screen, after the strip has rested a moment.
class LevelDragScroller : public Component {
 public:
  static constexpr std::size_t kPoolCapacity = 250;
  static constexpr float kAfterMapChange = 0.05f;
  static constexpr float kAfterScroll = 0.1f;

  Ref<ScrollRect> visibleRect;
  Ref<RectTransform> contentRect;
  Ref<HorizontalLayoutGroup> scrollLayout;
  // The recipe of a tile.
  std::string displayTemplate;
  float tileWidth = 150.0f;
  std::vector<Ref<LevelEditorTinyLevelDisplay>> displayPool;
  std::vector<Ref<LevelEditorTinyLevelDisplay>> activeDisplays;
  std::deque<Ref<LevelEditorTinyLevelDisplay>> generateQueue;
  float checkCountdown = 1.0f;
  bool shouldCheck = false;
  std::string mapID;

  void showLevelMap(std::optional<std::string_view> map);
  void levelWithIDDidUpdate(std::string_view levelID);
  void dragDidChange();
  // The tile of a level id, if this strip shows it.
  LevelEditorTinyLevelDisplay* tileFor(std::string_view levelID) const;

 protected:
  void update() override;

 private:
  LevelEditorTinyLevelDisplay* nextTile();
  void checkDisplayDrag();
  float lastScroll_ = 0.0f;
  long armedFrame_ = 0;
};

}  // namespace carom
