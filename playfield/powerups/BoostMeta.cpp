/*
 * Builds a boost from its definition line and keeps its stock and flags in a state list of its
 * own, which the constructor loads at once.
 */
#include "playfield/powerups/BoostMeta.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"

namespace carom {

// The id must be set first, because the type and the state list's name are made from it; the
// members are declared in that order.
BoostMeta::BoostMeta(const Command& line)
    : PowerupDefinition(line),
      boostID(idColumn(line)),
      boostType(fastParseBoostType(boostID, BoostType::none)),
      stateList("bst_" + boostID) {
  loadState();
}

BoostType BoostMeta::fastParseBoostType(std::optional<std::string_view> text, BoostType defaultType) {
  // Keys are lower case because the text is lowered before the lookup. Two names lead to
  // canOfWumbles.
  static const std::unordered_map<std::string, BoostType> names = {
      {"none", BoostType::none},
      {"canofballs", BoostType::canOfWumbles},
      {"bouncevision", BoostType::bounceVision},
      {"superwumble", BoostType::superWumble},
      {"canofwumbles", BoostType::canOfWumbles},
  };
  if (!text || text->empty()) return defaultType;
  const auto found = names.find(AsciiCase::toLower(*text));
  return found == names.end() ? defaultType : found->second;
}

// Values are read by position, so the order here must match the pushes in saveState.
void BoostMeta::loadState() {
  stateList.load();
  currentCount = std::max(stateList.nextInt(0), 0);
  deprecatedIsUnlockedFlag = stateList.nextBool(false);
  hasSeenTutorial = stateList.nextBool(false);
}

void BoostMeta::saveState() {
  stateList.reset();
  stateList.pushState(static_cast<std::int32_t>(currentCount));
  stateList.pushState(deprecatedIsUnlockedFlag);
  stateList.pushState(hasSeenTutorial);
  stateList.save(false);
}

void BoostMeta::clearState() {
  stateList.removeFromState();
  // Loading after the removal brings the fields in memory back to the fallbacks.
  loadState();
}

}  // namespace carom
