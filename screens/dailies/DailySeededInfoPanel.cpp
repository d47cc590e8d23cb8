/*
 * Draws the player's tier on the badge and starts the daily seeded level on play. The tier is read
 * afresh from the events controller at each draw, so a re-show picks up a change, and tier 0 is
 * drawn when there is no controller.
 */
#include "screens/dailies/DailySeededInfoPanel.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/map/LevelStartGate.h"
#include "screens/dailies/DailySeededBadgeDisplay.h"

namespace carom {

void DailySeededInfoPanel::drawDetails() {
  const EventsController* events = EventsController::ifPresent();
  if (DailySeededBadgeDisplay* badge = tierBadge.get()) badge->setBadgeDisplay(events ? events->dailies().getDailySeededTier() : 0);
}

void DailySeededInfoPanel::startTodaysLevel() {
  const std::string map = EnvironmentController::instance().stringForKey("daily seeded map", "");
  LevelStartGate::current().tryStartLevel(1, "", map);
  NotificationServer::instance().postNotification("turnOnGalacticEffects");
}

}  // namespace carom
