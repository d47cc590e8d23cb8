#pragma once

namespace carom {

// Registers the recipes of the notice panels: "UpdateNeededPanel", "FreeStorageSpaceWarningPanel"
// and "Credits".
class NoticeTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
