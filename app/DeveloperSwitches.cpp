/*
 * Spreads the single developer-build answer over the static flags of separate layers, and lends
 * the cheat tools the function that opens the level editor.
 */
#include "app/DeveloperSwitches.h"

#include "app/EmbeddedLevelEditor.h"
#include "devtools/cheats/EditToolLoader.h"
#include "devtools/panels/DeveloperBuild.h"
#include "engine/buildflags/DebugButtons.h"
#include "levels/catalogue/TimedPaletteSwaps.h"
#include "meta/events/EventsController.h"
#include "meta/narrative/NarrativeController.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "services/adverts/AdNetworkController.h"

namespace carom {

void followDeveloperBuild() {
  // Returning here writes nothing: the flags keep the values they already had.
  if (!DeveloperBuild::isOn()) return;
  DebugButtons::developmentBuild = true;
  TimedPaletteSwaps::developmentBuild = true;
  EventsController::developmentBuild = true;
  NarrativeController::developmentBuild = true;
  ScoreCountDisplay::developmentBuild = true;
  AdNetworkController::developmentBuild = true;
  // Hands over the function without calling it, so no editor is built yet.
  EditToolLoader::install(openEmbeddedLevelEditor);
}

}  // namespace carom
