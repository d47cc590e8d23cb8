/*
 * Draws its button from one of two weighted lists, depending on whether the highlight panel is
 * showing.
 */
#include "devtools/tasks/AutotestLevelDetailPanel.h"

#include <memory>

#include "ui/panels/MenuController.h"

namespace carom {

void AutotestLevelDetailPanel::pickButton() {
  // Dropping the table makes ensureTable call fillTable again; a kept table would stay with the
  // list chosen earlier.
  lootTable.reset();
  AutotestLootButton::pickButton();
}

void AutotestLevelDetailPanel::fillTable() {
  lootTable = std::make_unique<LootDropTable>();
  fillFrom(*lootTable, MenuController::panelIsShowing(kHighlightPanel) ? boostOnlyButtons : lootTableEntries);
}

}  // namespace carom
