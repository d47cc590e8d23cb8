#include "screens/LevelScreens.h"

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

void LevelScreens::install() {
  static LevelScreens screens;
  GameScreens::install(&screens);
}

void LevelScreens::showGameSuccess(bool, bool showScore) { GameSuccessPanel::showGameSuccess(showScore); }

}  // namespace carom
