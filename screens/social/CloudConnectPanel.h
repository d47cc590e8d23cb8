#pragma once

#include "ui/panels/PanelComponent.h"

namespace carom {

// The login chooser "CloudConnectPanel": one button per backend login kind, each starting that
// login with the please-wait panel shown. The panel stays open; its close button or the back key
// closes it.
class CloudConnectPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CloudConnectPanel";

  static void ShowCloudConnectPanel();

  void FacebookButtonWasPressed();
  void GameCenterButtonWasPressed();
  void GooglePlayButtonWasPressed();
  void WeChatButtonWasPressed();
  void QQButtonWasPressed();
};

}  // namespace carom
