/*
 * Decides whether a continue is offered and prices it from the list of costs, whose length is also
 * the number of continues allowed.
 */
#include "playfield/director/ContinueOffer.h"

#include <algorithm>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"

namespace carom {

bool ContinueOffer::isAllowed(int levelNumber, const std::string& mapId, int continuesUsed) const {
  if (LevelController::isMainMap(mapId) && levelNumber < availableAtLevel) return false;
  if (maxContinues() - continuesUsed <= 0 && !unlimited) return false;
  // With no costs the count above already refuses, so this is reached when unlimited is set.
  if (costs.empty()) {
    KDebug::LogError("[PlaytimeOverseer] A continue is allowed but \"continue costs\" is empty; ending the level");
    return false;
  }
  return true;
}

std::optional<int> ContinueOffer::costFor(int continuesUsed) const {
  // The clamp below needs at least one cost, or its upper bound would be -1. With costs 10, 20, 30
  // and five continues used, the index is held at 2 and the cost is 30.
  if (costs.empty()) return std::nullopt;
  const int index = std::clamp(continuesUsed, 0, maxContinues() - 1);
  return costs[static_cast<std::size_t>(index)];
}

std::vector<int> ContinueOffer::parseCosts(std::string_view text) {
  std::vector<int> parsed;
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    std::string_view item = text.substr(0, bar);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    parsed.push_back(MathExtensions::parseInt(item, 0));
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end. A closing bar leaves empty text, so "10|20|" gives two costs.
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return parsed;
}

}  // namespace carom
