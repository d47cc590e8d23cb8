#include "app/DirectorLevelNeighbours.h"

#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

std::optional<int> DirectorLevelNeighbours::directorStarCount() const {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return std::nullopt;
  return director->starCount();
}

}  // namespace carom
