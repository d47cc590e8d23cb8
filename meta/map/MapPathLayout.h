#pragma once

#include <vector>

#include "meta/map/MapSectionRecord.h"

namespace carom {

// Lays a section's route through its chat and chest buttons: each one's place joins the path right
// after the point of the level it follows, chats before chests, so the dots lead the player to it
// and the path revealer stops under it. A level whose button is not a point of the path keeps
// its route as authored.
class MapPathLayout {
 public:
  static std::vector<Vector2> routeThroughButtons(const MapSectionRecord& record);
};

}  // namespace carom
