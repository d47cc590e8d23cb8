#pragma once

#include "foundation/cloudsave/CloudSavePanelItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The save choice ("SaveGamePanel"), opened by the state store when a cloud copy of another game
// arrives: the local and the cloud save side by side, the one with more progress preselected (the
// cloud one on a tie). Confirming the local save closes the panel; confirming the cloud save
// switches to it and restarts the game. Closing the panel any other way keeps the local save.
class CloudSavePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "SaveGamePanel";

  Ref<CloudSavePanelItem> localPanelItem;
  Ref<CloudSavePanelItem> cloudSavePanelItem;
  Ref<CloudSavePanelItem> selectedItem;

  void selectLocalSave() { selectSavePanel(true); }
  void selectCloudSave() { selectSavePanel(false); }
  void selectSavePanel(bool isLocalSaveSelected);
  bool localSaveIsSelected() const;
  void confirmButtonWasPressed();
  void localSaveWasConfirmed();
  void cloudSaveWasConfirmed();

 private:
  void panelWillMoveIn() override;
  void panelDidMoveOut() override;
};

}  // namespace carom
