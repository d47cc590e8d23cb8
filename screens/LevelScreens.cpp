/*
 * Registers the level panels' recipes by name, builds them under a given root and passes a won
 * level on to the success panel.
 */
#include "screens/LevelScreens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/leveldetail/LevelDetailTemplate.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/levelsuccess/GameSuccessTemplate.h"

namespace carom {

void LevelScreens::registerAll() {
  LeaderboardStripTemplate::registerRow();
  Templates::add(LevelDetailPanel::kPanelName, LevelDetailTemplate::build);
  Templates::add(GameSuccessPanel::kPanelName, GameSuccessTemplate::build);
}

void LevelScreens::buildPanels(Transform* root) {
  // Has to come first, since instantiate finds each recipe by its name.
  registerAll();
  for (const char* name : {LevelDetailPanel::kPanelName, GameSuccessPanel::kPanelName}) {
    if (GameObject* panel = instantiate(name, root)) panel->setName(name);
  }
}

// The first argument is ignored: daily and ordinary levels open the same panel.
void LevelScreens::showGameSuccess(bool, bool showScore) { GameSuccessPanel::showGameSuccess(showScore); }

}  // namespace carom
