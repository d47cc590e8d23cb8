/*
 * Runs the choice between two saves. Just before the panel moves in, both slots are filled from
 * the state store and the slot with the higher completed level is preselected. Pressing a slot
 * only moves the selection; the confirm button then either closes the choice for the local save or
 * asks the store to switch.
 */
#include "foundation/cloudsave/CloudSavePanel.h"

#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "foundation/state/GameStateController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void CloudSavePanel::panelWillMoveIn() {
  const GameStateController* store = GameStateController::instance();
  const int local = store ? store->getHighestLevelCompleted(false) : 0;
  const int cloud = store ? store->getHighestLevelCompleted(true) : 0;
  if (CloudSavePanelItem* item = localPanelItem.get()) {
    // Level 0, which a missing store also gives, is shown as a new game without level or time.
    if (local <= 0) {
      item->setAsNewGame();
    } else {
      item->setAsLocalSave();
    }
  }
  if (CloudSavePanelItem* item = cloudSavePanelItem.get()) item->setAsCloudSave();
  // The comparison is strict: 13 against 12 selects the local slot, 12 against 12 the cloud slot.
  selectSavePanel(local > cloud);
}

void CloudSavePanel::selectSavePanel(bool isLocalSaveSelected) {
  CloudSavePanelItem* chosen = (isLocalSaveSelected ? localPanelItem : cloudSavePanelItem).get();
  CloudSavePanelItem* other = (isLocalSaveSelected ? cloudSavePanelItem : localPanelItem).get();
  selectedItem = Ref<CloudSavePanelItem>(chosen);
  if (chosen) chosen->select();
  if (other) other->deselect();
}

// The first test keeps two empty references from comparing equal and counting as a local choice.
bool CloudSavePanel::localSaveIsSelected() const { return selectedItem && selectedItem == localPanelItem; }

void CloudSavePanel::confirmButtonWasPressed() {
  if (localSaveIsSelected()) {
    localSaveWasConfirmed();
  } else {
    cloudSaveWasConfirmed();
  }
}

void CloudSavePanel::localSaveWasConfirmed() {
  if (GameStateController* store = GameStateController::instance()) store->cloudSave().cloudSaveChoiceWasClosed();
  MenuController::hideUI(kPanelName);
}

void CloudSavePanel::cloudSaveWasConfirmed() {
  if (GameStateController* store = GameStateController::instance()) store->switchToCloudSave();
}

// However the panel left, the player has seen the choice: the local save stands and uploads go on.
void CloudSavePanel::panelDidMoveOut() {
  if (GameStateController* store = GameStateController::instance()) store->cloudSave().cloudSaveChoiceWasClosed();
}

}  // namespace carom
