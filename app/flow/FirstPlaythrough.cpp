#include "app/flow/FirstPlaythrough.h"

#include "engine/logging/KDebug.h"
#include "meta/mapscreen/MapPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {

void FirstPlaythrough::startOnboarding() {
  KDebug::Log("[FirstPlaythrough] No first-level lessons yet; the map opens");
  MenuController::showUI(MapPanel::kPanelName);
}

}  // namespace carom
