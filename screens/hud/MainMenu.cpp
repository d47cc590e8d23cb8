/*
 * Each button asks the menu controller for a panel by name, except crafting, which is passed to
 * the bottom bar and does nothing while there is no bar.
 */
#include "screens/hud/MainMenu.h"

#include "screens/hud/BottomBar.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MainMenu::showDemoPanel() { MenuController::showUI("DemoIntroPanel", DemoIntroContext{.unavailablePanel = true}); }

void MainMenu::craftingButtonWasPressed() {
  if (BottomBar* bar = BottomBar::bar()) bar->craftingButtonWasPressed();
}

void MainMenu::settingsButtonWasPressed() { MenuController::showUI("OptionsMenu"); }

void MainMenu::navigateButtonWasPressed() { MenuController::showUI("CompassPanel"); }

}  // namespace carom
