#pragma once

#include <optional>

#include "levels/catalogue/LevelNeighbours.h"

namespace carom {

// The catalogue's neighbours as far as the game has them: the director's wallet for the star chest
// and the narrative chats and map chests that hold back the level after them. Every other answer stays the neutral one
// until those controllers exist.
class DirectorLevelNeighbours : public LevelNeighbours {
 public:
  std::optional<int> directorStarCount() const override;
  bool docBlockIsEnabled(const LevelMeta& level) const override;
  std::optional<bool> narrativeChatSeenAfterLevel(int levelNumber) const override;
  std::optional<bool> mapChestSeenAfterLevel(int levelNumber) const override;
};

}  // namespace carom
