/*
 * Stands in for the bottom bar by driving the panel stack directly, and treats a highlight as
 * dismissed as soon as it is asked for.
 */
#include "economy/crafting/panels/CraftingNavigation.h"

#include <unordered_map>

#include "engine/text/AsciiCase.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kName = "CraftingNavigation";

}  // namespace

void CraftingNavigation::openCraftingDisplay(const std::string& startingPanel,
                                             const std::string& highlightedPatternId) {
  standingIn(kName);
  // Clears first, so the crafting panel doesn't open on top of other panels.
  MenuController::clearToMain();
  std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual> context;
  // An empty argument gets no entry, so the panel's lookup finds nothing and leaves its current
  // value alone.
  if (!startingPanel.empty()) context["startingPanel"] = startingPanel;
  if (!highlightedPatternId.empty()) context["highlightedPatternId"] = highlightedPatternId;
  MenuController::showUI("CraftingPanel", context);
}

void CraftingNavigation::mapButtonWasPressed() {
  standingIn(kName);
  MenuController::clearToMain();
}

// The completion runs before this call returns, so a caller must have its own state ready.
void CraftingNavigation::highlightElement(GameObject*, const std::string&, bool, bool,
                                          std::function<void()> dismissed) {
  standingIn(kName);
  if (dismissed) dismissed();
}

void CraftingNavigation::hideHighlight() {}

bool CraftingNavigation::highlightIsShowing() { return false; }

}  // namespace carom
