#pragma once

namespace carom {

// Registers the recipes of the cloud-save panels: "SaveGamePanel" (the choice between the local
// and the cloud save) and "GPGSCloudSaveNote" (the sign-in invitation). Both are modal cards.
class CloudSavePanelTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
