/*
 * Checks that a panel is known before asking the menu to show it, and reports a failed lookup
 * through the log and the return value. The context is moved into showPanel on success; on failure
 * it is dropped here.
 */
#include "playfield/director/services/ResultPanels.h"

#include <set>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Objects.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

bool isRegistered(const MenuController& menu, std::string_view panelName) {
  const PanelHelper* helper = menu.panelHelper.get();
  if (helper == nullptr) return false;
  for (const std::string& key : helper->allPanelKeys()) {
    if (AsciiCase::equal(key, panelName)) return true;
  }
  return false;
}

// The set holds lower-cased names for the life of the process, so "ContinuePanel" and
// "continuepanel" share one warning. insert reports false for a name already held.
void sayMissingOnce(std::string_view panelName) {
  static std::set<std::string> said;
  if (!said.insert(AsciiCase::toLower(panelName)).second) return;
  KDebug::LogWarning("[ResultPanels] No panel \"" + std::string(panelName) + "\" is registered; going on without it");
}

}  // namespace

bool ResultPanels::open(std::string_view panelName, std::any context) {
  MenuController* menu = findObjectOfType<MenuController>();
  if (menu == nullptr || !isRegistered(*menu, panelName)) {
    sayMissingOnce(panelName);
    return false;
  }
  menu->showPanel(panelName, std::move(context));
  return true;
}

}  // namespace carom
