#include "meta/narrative/NarrativeMapAnswers.h"

#include <utility>

#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"

namespace carom {

std::optional<MapNarrative::Holder> NarrativeMapAnswers::narrativeChatForLevel(int, const std::optional<std::string>&) {
  return std::nullopt;
}

std::optional<MapNarrative::Holder> NarrativeMapAnswers::mapChestForLevel(int levelNumber,
                                                                         const std::optional<std::string>& mapID) {
  NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(levelNumber, mapID) : nullptr;
  if (chest == nullptr) return std::nullopt;
  return Holder{.levelNumber = chest->levelNumber, .seen = chest->narrativeHasBeenSeen()};
}

bool NarrativeMapAnswers::tryAwardChestForLevel(int levelNumber, std::function<void()> complete) {
  return NarrativeController::tryAwardChestForLevel(levelNumber, std::move(complete));
}

}  // namespace carom
