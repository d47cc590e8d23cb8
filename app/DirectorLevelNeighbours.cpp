#include "app/DirectorLevelNeighbours.h"

#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/docblock/DocBlockMeta.h"

namespace carom {

std::optional<int> DirectorLevelNeighbours::directorStarCount() const {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return std::nullopt;
  return director->starCount();
}

bool DirectorLevelNeighbours::docBlockIsEnabled(const LevelMeta& level) const {
  return DocBlockMeta::forLevel(level).IsEnabled();
}

std::optional<bool> DirectorLevelNeighbours::narrativeChatSeenAfterLevel(int levelNumber) const {
  NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(levelNumber, std::nullopt) : nullptr;
  if (chat == nullptr) return std::nullopt;
  return chat->hasNarrativeBeenSeen();
}

std::optional<bool> DirectorLevelNeighbours::mapChestSeenAfterLevel(int levelNumber) const {
  NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(levelNumber, std::nullopt) : nullptr;
  if (chest == nullptr) return std::nullopt;
  return chest->narrativeHasBeenSeen();
}

}  // namespace carom
