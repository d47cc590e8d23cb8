#pragma once

#include <string>

#include "meta/events/EventTypes.h"

namespace carom {

class Command;

// One event definition, from a "defineEvent" line: 1 id (also the map id its levels are defined
// under), 2 kind, 3 map template, 4 first level counted for stars, 5 last level, 6 preview image,
// 7 sticker reward or "none", 8 chest rewards, 9 tileset, 10 theme, 11 music, 12 ambience, 13 the
// three-stage map (read for that kind only). Missing texts read empty, missing numbers -99999.
class EventMeta {
 public:
  EventMeta() = default;
  explicit EventMeta(const Command& line);

  std::string configID;
  TimedEventType eventType = TimedEventType::unknown;
  std::string mapTemplateName;
  int startLevel = 0;
  int endLevel = 0;
  std::string eventPreviewImageName;
  std::string stickerReward;
  std::string otherRewards;
  std::string tileset;
  std::string theme;
  std::string musicSoundEvent;
  std::string ambientSoundEvent;
  std::string threeStageMapName;
  // No column: a definition never opens with a narrative.
  std::string startNarrativeName = "none";
};

}  // namespace carom
