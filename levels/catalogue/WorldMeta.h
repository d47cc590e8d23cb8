#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class Command;

// One world of the main map, from a "defineWorld" / "_dw" line: 1 id, 2 start level, 3 end level,
// 4 selfie art, 5 tileset, 6 theme, 7 music event, 8 ambient event, 9 heroes journey rewards
// (blank-separated). Fields 7 to 9 read "na" and "none" as empty.
class WorldMeta {
 public:
  explicit WorldMeta(const Command& line);
  WorldMeta(std::string worldID, int startLevel, int endLevel, std::string selfieSvgName, std::string tileset,
            std::string theme, std::string musicSoundEvent, std::string ambientSoundEvent);

  // A "_dw" line that reads back to an equal record; empty text fields are written as "none".
  std::string exportConfig() const;
  // The world's name in the player's language, looked up under its id.
  std::string localizedTitle() const;

  int totalLevels() const { return endLevel - startLevel + 1; }
  bool containsLevel(int levelNumber) const { return startLevel <= levelNumber && levelNumber <= endLevel; }
  static std::string clearInvalidString(std::optional<std::string_view> text);

  std::string worldID;
  int startLevel = 0;
  int endLevel = 0;
  std::string selfieSvgName;
  std::string tileset;
  std::string theme;
  std::string musicSoundEvent;
  std::string ambientSoundEvent;
  std::vector<std::string> heroesJourneyRewards;
};

}  // namespace carom
