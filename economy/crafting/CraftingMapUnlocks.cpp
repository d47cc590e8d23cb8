/*
 * Turns a finished level or chat into at most one reported pattern drop. Both entry points look up
 * the configured id and pass it to one shared routine, together with a source name that identifies
 * the level or chat. That routine resolves a generic id to a concrete pattern, rejects one already
 * unlocked, and only then records the drop and its analytics.
 */
#include "economy/crafting/CraftingMapUnlocks.h"

#include "economy/crafting/CraftingController.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/Objects.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool CraftingMapUnlocks::tryLevelPatternDrop(const LevelMeta* lastLevelPlayed) {
  const CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || lastLevelPlayed == nullptr) return false;
  return tryPatternDrop(crafting->patternUnlockForLevel(lastLevelPlayed), lastLevelPlayed->compoundLevelID());
}

bool CraftingMapUnlocks::tryNarrativePatternDrop(const std::string& chatName) {
  const CraftingController* crafting = CraftingController::instance();
  return crafting != nullptr && tryPatternDrop(crafting->patternUnlockForMapKey(chatName), chatName);
}

bool CraftingMapUnlocks::tryPatternDrop(std::string pattern, const std::string& source) {
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || pattern.empty()) return false;
  // The map is seen again after every screen: a random pattern is drawn for a level or chat once,
  // not on every return.
  const std::string randomDropKey = kRandomDropKeyPrefix + source;
  const bool random = CraftingController::isGenericPatternUnlock(pattern);
  if (random) {
    if (GameStateController::playerKeyExists(randomDropKey)) return false;
    pattern = crafting->patternLootDrop();
    // When no pattern can drop, patternLootDrop answers with an ingredient or its fallback text.
    // Both stop here with the key unset, so a later visit may draw again.
    if (crafting->isIngredient(pattern) || crafting->patternWithID(pattern) == nullptr) return false;
  }
  // A named pattern has no key of its own; being unlocked is what stops it from dropping again.
  if (crafting->patternIsUnlocked(pattern)) return false;
  if (random) GameStateController::setPlayerBoolForKey(randomDropKey, true);
  crafting->namedPatternDidDrop(pattern);
  if (WumbleAnalyticsController* analytics = findObjectOfType<WumbleAnalyticsController>())
    analytics->logEventItemAcquired(pattern, 1, 1, 0, "mapPatternUnlock");
  if (AsciiCase::equal(pattern, CraftingController::firstPattern())) crafting->forceAwardTutorialPatternIngredients();
  return true;
}

}  // namespace carom
