#include "devtools/widgets/DemoSwitchPanel.h"

#include "platform/core/GameObject.h"
#include "screens/hud/MainMenu.h"
#include "ui/panels/MenuController.h"

namespace carom {

void DemoSwitchPanel::setPanelContext(const std::any& context) {
  const auto* demo = contextAs<MainMenu::DemoIntroContext>(context);
  unavailablePanel_ = demo != nullptr && demo->unavailablePanel;
}

void DemoSwitchPanel::panelWillMoveIn() {
  setActive(languageSelectButton, !unavailablePanel_);
  unavailablePanel_ = false;
}

void DemoSwitchPanel::continueWasPressed() { MenuController::hideUI(kPanelName); }

void DemoSwitchPanel::languageSelectWasPressed() { MenuController::showUI(kLanguagePanel); }

}  // namespace carom
