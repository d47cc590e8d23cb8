#pragma once

#include <string>

namespace carom {

class Command;

// A reward chest standing on a map after a level. Its id is also the state key that marks it opened.
class MapChestMeta {
 public:
  static constexpr const char* kDefineCommand = "defineMapChest";

  std::string chestID;
  int levelNumber = 0;
  // Empty for the main map, else the map event's id.
  std::string mapID;
  // None when 0 or less.
  int coinsToAward = 0;
  // Reward strings separated by single spaces; empty for none.
  std::string otherRewards;

  MapChestMeta() = default;
  // From a "defineMapChest" line: id, level, coins and, optionally, the other rewards ("na" or
  // "none" for none).
  MapChestMeta(const Command& theCommand, std::string mapID);
  MapChestMeta(std::string chestID, int levelNumber, std::string mapID, int coinsToAward, std::string otherRewards);

  bool hasBeenOpened() const;
  // The chest counts as unopened again.
  void clearState() const;
};

}  // namespace carom
