#include "screens/hud/MainMenu.h"

#include <any>
#include <map>
#include <string>

#include "screens/hud/BottomBar.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MainMenu::showDemoPanel() {
  MenuController::showUI("DemoIntroPanel", std::map<std::string, std::any>{{"unavailablePanel", true}});
}

void MainMenu::craftingButtonWasPressed() {
  if (BottomBar* bar = BottomBar::bar()) bar->craftingButtonWasPressed();
}

void MainMenu::settingsButtonWasPressed() { MenuController::showUI("OptionsMenu"); }

void MainMenu::navigateButtonWasPressed() { MenuController::showUI("CompassPanel"); }

}  // namespace carom
