#pragma once

namespace carom {

// Registers the recipes of the store's popups, "PurchaseError" and "RestoreCompletePanel": modal
// cards that close on a tap anywhere.
class StorePanelTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
