#pragma once

#include <string>

namespace carom {

class LevelMeta;

// The map screen's pattern drops after a level and after a chat: the pattern defined for the level
// or the chat (a random one for "pattern_unlock") is queued for its reveal unless the player owns it
// already; the tutorial's first pattern also brings the ingredients it needs.
class CraftingMapUnlocks {
 public:
  // True when a pattern dropped (its reveal is then due).
  static bool tryLevelPatternDrop(const LevelMeta* lastLevelPlayed);
  // The chat is named by its holder's object name ("defineMapPatternUnlock").
  static bool tryNarrativePatternDrop(const std::string& chatName);

  // Marks a level (by its compound id) or chat whose random pattern was drawn.
  static constexpr const char* kRandomDropKeyPrefix = "mapRandomPatternDrop-";

 private:
  static bool tryPatternDrop(std::string pattern, const std::string& source);
};

}  // namespace carom
