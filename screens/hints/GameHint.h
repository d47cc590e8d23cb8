#pragma once

#include <string>

namespace carom {

class Command;

// One gameplay hint for the failure screen: shown once the player's highest completed level
// reaches minimumLevel. Built from a "defineHint" line: the level, then the text key.
class GameHint {
 public:
  GameHint(int minimumLevel, std::string contentLocKey)
      : minimumLevel(minimumLevel), contentLocKey(std::move(contentLocKey)) {}
  // A missing level argument reads as -99999, so such a hint is valid at every level.
  explicit GameHint(const Command& line);

  bool IsValid(int level) const { return level >= minimumLevel; }
  // The hint's text in the player's language.
  std::string Content() const;

  int minimumLevel = 0;
  std::string contentLocKey;
};

}  // namespace carom
