#pragma once

#include <optional>

#include "levels/catalogue/LevelNeighbours.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"

namespace carom {

// The catalogue's questions about a chat or a chest after a level, answered by the narrative
// controller as the game answers them.
class NarrativeTestNeighbours : public LevelNeighbours {
 public:
  std::optional<bool> narrativeChatSeenAfterLevel(int level) const override {
    NarrativeController* narrative = NarrativeController::instance();
    NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(level, std::nullopt) : nullptr;
    return chat ? std::optional<bool>(chat->hasNarrativeBeenSeen()) : std::nullopt;
  }
  std::optional<bool> mapChestSeenAfterLevel(int level) const override {
    NarrativeController* narrative = NarrativeController::instance();
    NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(level, std::nullopt) : nullptr;
    return chest ? std::optional<bool>(chest->narrativeHasBeenSeen()) : std::nullopt;
  }
};

}  // namespace carom
