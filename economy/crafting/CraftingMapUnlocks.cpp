#include "economy/crafting/CraftingMapUnlocks.h"

#include "economy/crafting/CraftingController.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Objects.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool CraftingMapUnlocks::tryLevelPatternDrop(const LevelMeta* lastLevelPlayed) {
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || lastLevelPlayed == nullptr) return false;
  std::string pattern = crafting->patternUnlockForLevel(lastLevelPlayed);
  if (pattern.empty()) return false;
  if (CraftingController::isGenericPatternUnlock(pattern)) {
    pattern = crafting->patternLootDrop();
    if (crafting->isIngredient(pattern) || crafting->patternWithID(pattern) == nullptr) return false;
  }
  if (crafting->patternIsUnlocked(pattern)) return false;
  crafting->namedPatternDidDrop(pattern);
  if (WumbleAnalyticsController* analytics = findObjectOfType<WumbleAnalyticsController>())
    analytics->logEventItemAcquired(pattern, 1, 1, 0, "mapPatternUnlock");
  if (AsciiCase::equal(pattern, CraftingController::firstPattern())) crafting->forceAwardTutorialPatternIngredients();
  return true;
}

}  // namespace carom
