#include "economy/crafting/CraftingMapUnlocks.h"

#include "economy/crafting/CraftingController.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Objects.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool CraftingMapUnlocks::tryLevelPatternDrop(const LevelMeta* lastLevelPlayed) {
  const CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || lastLevelPlayed == nullptr) return false;
  return tryPatternDrop(crafting->patternUnlockForLevel(lastLevelPlayed));
}

bool CraftingMapUnlocks::tryNarrativePatternDrop(const std::string& chatName) {
  const CraftingController* crafting = CraftingController::instance();
  return crafting != nullptr && tryPatternDrop(crafting->patternUnlockForMapKey(chatName));
}

bool CraftingMapUnlocks::tryPatternDrop(std::string pattern) {
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || pattern.empty()) return false;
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
