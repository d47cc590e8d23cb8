/*
 * Passes a panel's wish to show or hide the map on to the map controller, if there is one.
 */
#include "meta/map/MapBars.h"

#include "meta/map/MapController.h"

namespace carom {

void MapBars::enableMap(bool doEnable) {
  if (MapController* map = MapController::instance()) map->enableMap(doEnable);
}

}  // namespace carom
