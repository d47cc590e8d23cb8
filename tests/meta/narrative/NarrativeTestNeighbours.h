#pragma once

#include <optional>

#include "levels/catalogue/LevelNeighbours.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"

namespace carom {

// The catalogue's question about a chest after a level, answered by the narrative controller as the
// game answers it.
class NarrativeTestNeighbours : public LevelNeighbours {
 public:
  std::optional<bool> mapChestSeenAfterLevel(int level) const override {
    NarrativeController* narrative = NarrativeController::instance();
    NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(level, std::nullopt) : nullptr;
    return chest ? std::optional<bool>(chest->narrativeHasBeenSeen()) : std::nullopt;
  }
};

}  // namespace carom
