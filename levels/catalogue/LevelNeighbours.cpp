/*
 * Keeps the one shared LevelNeighbours in a function-local static made on first use; installing
 * null puts the neutral default back, so current() has an object to return.
 */
#include "levels/catalogue/LevelNeighbours.h"

namespace carom {

std::shared_ptr<LevelNeighbours>& LevelNeighbours::installed() {
  static std::shared_ptr<LevelNeighbours> neighbours = std::make_shared<LevelNeighbours>();
  return neighbours;
}

LevelNeighbours& LevelNeighbours::current() { return *installed(); }

void LevelNeighbours::install(std::shared_ptr<LevelNeighbours> neighbours) {
  installed() = neighbours ? std::move(neighbours) : std::make_shared<LevelNeighbours>();
}

}  // namespace carom
