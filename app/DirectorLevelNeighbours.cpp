#include "app/DirectorLevelNeighbours.h"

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

}  // namespace carom
