#pragma once

#include <optional>

#include "devtools/cheats/EditToolLoader.h"
#include "devtools/panels/DeveloperBuild.h"
#include "engine/buildflags/DebugButtons.h"
#include "levels/catalogue/TimedPaletteSwaps.h"
#include "meta/events/EventsController.h"
#include "meta/narrative/NarrativeController.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "services/adverts/AdNetworkController.h"

namespace carom {

// Sets the build kind for one game and puts every developer flag back afterwards. A fixture takes
// it as its first base: the game's systems read the kind as they are installed.
class BuildKind {
 public:
  explicit BuildKind(bool developer) { DeveloperBuild::setForTests(developer); }
  ~BuildKind() {
    DeveloperBuild::setForTests(std::nullopt);
    DebugButtons::developmentBuild = false;
    TimedPaletteSwaps::developmentBuild = false;
    EventsController::developmentBuild = false;
    NarrativeController::developmentBuild = false;
    ScoreCountDisplay::developmentBuild = false;
    AdNetworkController::developmentBuild = false;
    EditToolLoader::install(nullptr);
  }
  BuildKind(const BuildKind&) = delete;
  BuildKind& operator=(const BuildKind&) = delete;
};

}  // namespace carom
