/*
 * Passes the map's questions on to the narrative controller and copies the findings into plain
 * values, so the map holds no pointer to a scene component. The two lookups answer with nothing
 * when there is no controller or no match. The two actions go to static methods that take only the
 * level, because those work on the current map.
 */
#include "meta/narrative/NarrativeMapAnswers.h"

#include <utility>

#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/core/GameObject.h"

namespace carom {

std::optional<MapNarrative::Holder> NarrativeMapAnswers::narrativeChatForLevel(int levelNumber,
                                                                             const std::optional<std::string>& mapID) {
  const NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(levelNumber, mapID) : nullptr;
  if (chat == nullptr) return std::nullopt;
  return Holder{.levelNumber = chat->levelNumber, .seen = chat->hasNarrativeBeenSeen(), .name = chat->gameObject()->name()};
}

std::optional<MapNarrative::Holder> NarrativeMapAnswers::mapChestForLevel(int levelNumber,
                                                                         const std::optional<std::string>& mapID) {
  NarrativeController* narrative = NarrativeController::instance();
  // The controller reuses one holder for its chest lookups, so the fields are copied out below
  // before another lookup can overwrite them.
  const NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(levelNumber, mapID) : nullptr;
  if (chest == nullptr) return std::nullopt;
  return Holder{.levelNumber = chest->levelNumber, .seen = chest->narrativeHasBeenSeen()};
}

bool NarrativeMapAnswers::tryAwardChestForLevel(int levelNumber, std::function<void()> complete) {
  return NarrativeController::tryAwardChestForLevel(levelNumber, std::move(complete));
}

void NarrativeMapAnswers::showNarrativeChat(int levelNumber, std::function<void()> complete) {
  NarrativeController::showNarrativeChat(levelNumber, std::move(complete));
}

}  // namespace carom
