/*
 * Finds the playfield's director in the scene and reads the level and launcher through it. Each
 * call searches anew and nothing is cached, so callers must check for null every time.
 */
#include "screens/hud/HudDirector.h"

#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/Objects.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

PlaytimeOverseer* HudDirector::director() { return findObjectOfType<PlaytimeOverseer>(); }

const LevelMeta* HudDirector::level() {
  const PlaytimeOverseer* overseer = director();
  return overseer ? overseer->currentLevel() : nullptr;
}

BallLauncher* HudDirector::launcher() {
  const PlaytimeOverseer* overseer = director();
  return overseer ? overseer->characterBallLauncher() : nullptr;
}

std::vector<int> HudDirector::starThresholds(const LevelMeta& level) {
  std::vector<int> thresholds;
  const int stars = LevelController::maxStarsForLevel(level);
  // Stars are numbered from 1, so star n's threshold sits at index n - 1; a maximum of 0 gives an
  // empty list.
  for (int star = 1; star <= stars; ++star) thresholds.push_back(level.scoreNeededForStar(star));
  return thresholds;
}

}  // namespace carom
