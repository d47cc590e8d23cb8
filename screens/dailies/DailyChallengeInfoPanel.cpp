/*
 * Looks up today's challenge level, asks the start gate to play it and marks the day's challenge
 * as engaged with.
 */
#include "screens/dailies/DailyChallengeInfoPanel.h"

#include "engine/logging/KDebug.h"
#include "foundation/clock/GameCalendar.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/map/LevelStartGate.h"

namespace carom {

void DailyChallengeInfoPanel::startTodaysLevel() {
  const EventsController* events = EventsController::ifPresent();
  // A missing events controller and a lookup without a level both end as null, so the one check
  // below covers them.
  const auto level = events ? events->dailies().getDailyChallengeLevelMeta() : nullptr;
  if (!level) {
    KDebug::Log("[DailyChallengeInfoPanel] EventsController returned a null LevelMeta so we can't play a level");
    return;
  }
  KDebug::Log("[DailyChallengeInfoPanel] Daily challenge level found with map id: [" + level->mapId +
              "] level id: [" + level->levelID + "]");
  LevelStartGate::current().tryStartLevel(level->levelNumber, "", level->mapId);
  // Reached only when a level was found, so a failed lookup leaves the day unmarked.
  GameCalendar::setHasEngagedWithTodaysDailyChallenge(true);
}

}  // namespace carom
