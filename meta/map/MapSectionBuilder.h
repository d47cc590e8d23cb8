#pragma once

#include "meta/map/MapSectionRecord.h"

namespace carom {

class Button;
class MapArt;
class MapChestButton;
class MapSection;
class NarrativeMapButton;
class RectTransform;
class Transform;

// Makes the object tree of a section from its record: ground, path dots along the path curve,
// decorations, the level, chat and chest buttons, and the edge markers. The section starts inactive.
class MapSectionBuilder {
 public:
  static constexpr float kButtonSize = 170.0f;
  static constexpr float kNarrativeButtonSize = 150.0f;
  static constexpr float kGroundOverlap = 8.0f;

  explicit MapSectionBuilder(MapArt& art) : art_(art) {}

  MapSection* build(const MapSectionRecord& record, Transform* parent);

 private:
  void addPath(const std::vector<Vector2>& points, MapSection& section, bool offshoot);
  void addLevelButton(const MapSectionRecord::PlacedButton& placed, Transform* parent, MapSection& section);
  void addNarrativeButton(const MapSectionRecord::PlacedButton& placed, Transform* parent, MapSection& section,
                          bool chest);
  Button* addPressArea(RectTransform& root, NarrativeMapButton& button);
  NarrativeMapButton* addChatLooks(RectTransform& root);
  MapChestButton* addChestLooks(RectTransform& root);
  void addNavigation(const MapSectionRecord& record, MapSection& section);

  MapArt& art_;
};

}  // namespace carom
