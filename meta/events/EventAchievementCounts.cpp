/*
 * Answers each achievement count by asking its owner at the moment of the call; nothing is stored
 * here, so the events controller must outlive this object.
 */
#include "meta/events/EventAchievementCounts.h"

#include "economy/crafting/CraftingController.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventStickers.h"

namespace carom {

int EventAchievementCounts::craftedPatternCount() {
  const CraftingController* crafting = CraftingController::instance();
  // Reads 0 while no crafting controller exists, so a count can be asked for at that stage too.
  return crafting ? crafting->craftedPatternCount() : 0;
}

int EventAchievementCounts::unlockedPatternCount() {
  const CraftingController* crafting = CraftingController::instance();
  return crafting ? crafting->unlockedPatternCount() : 0;
}

int EventAchievementCounts::completedThreeStageEventCount() { return events_.completedThreeStageEventCount(); }

int EventAchievementCounts::playedMapEventsCount() { return events_.playedMapEventsCount(); }

int EventAchievementCounts::unlockedStickersCount() { return events_.stickers().unlockedStickersCount(); }

}  // namespace carom
