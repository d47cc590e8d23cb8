#pragma once

#include "ui/panels/PanelComponent.h"

namespace carom {

// The panel that stops an outdated build at start-up (panel "UpdateNeededPanel") and sends the
// player to the store's page for the update. It stays up after the press.
class UpdateNeededPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "UpdateNeededPanel";
  static constexpr const char* kUpdateAddressKey = "app update url";

  // True when configuration "buildNumber" is below "minimum build number".
  static bool needsToShowUpdatePanel();
  void getUpdateWasPressed();
};

}  // namespace carom
