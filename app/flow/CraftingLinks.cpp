#include "app/flow/CraftingLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "economy/crafting/panels/CraftingNavigation.h"
#include "screens/hud/BottomBar.h"

namespace carom {
namespace {

// The crafting screens' ways out through the bottom bar; the playfield highlight is not in the
// game yet, so its answers stay neutral.
class BottomBarNavigation : public CraftingNavigation {
 public:
  void openCraftingDisplay(const std::string& startingPanel, const std::string& highlightedPatternId) override {
    if (BottomBar* bar = BottomBar::bar()) {
      bar->openCraftingDisplay(startingPanel, highlightedPatternId);
      return;
    }
    CraftingNavigation::openCraftingDisplay(startingPanel, highlightedPatternId);
  }
  void mapButtonWasPressed() override {
    if (BottomBar* bar = BottomBar::bar()) {
      bar->mapButtonWasPressed();
      return;
    }
    CraftingNavigation::mapButtonWasPressed();
  }
};

}  // namespace

void CraftingLinks::installOn(InstalledServices& services) {
  services.install<CraftingNavigation>(std::make_unique<BottomBarNavigation>());
}

}  // namespace carom
