#include "playfield/director/ContinueOffer.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"

namespace carom {

bool ContinueOffer::isAllowed(int levelNumber, const std::string& mapId, int continuesUsed) const {
  if (LevelController::isMainMap(mapId) && levelNumber < availableAtLevel) return false;
  if (maxContinues() - continuesUsed <= 0 && !unlimited) return false;
  if (costs.empty()) {
    KDebug::LogError("[PlaytimeOverseer] A continue is allowed but \"continue costs\" is empty; ending the level");
    return false;
  }
  return true;
}

std::optional<int> ContinueOffer::costFor(int continuesUsed) const {
  if (costs.empty()) return std::nullopt;
  const int index = std::clamp(continuesUsed, 0, maxContinues() - 1);
  return costs[static_cast<std::size_t>(index)];
}

}  // namespace carom
