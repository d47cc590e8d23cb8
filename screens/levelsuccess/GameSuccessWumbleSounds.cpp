/*
 * Turns the finished level's score into a star count and plays the celebration sound named after
 * it. The first sound also starts a delay that later shuts off further ones, and reset() undoes
 * both.
 */
#include "screens/levelsuccess/GameSuccessWumbleSounds.h"

#include <fmt/format.h>

#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelMeta.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/audio/SoundController.h"

namespace carom {

void GameSuccessWumbleSounds::PlaySuccessSound() {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (!director || !director->currentLevel()) return;
  if (!isAllowedToPlaySound_) return;
  const LevelMeta& level = *director->currentLevel();
  const int score = director->scoreThisLevel();
  int stars = 0;
  for (int n = 1; n <= 3; ++n) {
    // Unlike StarFill's count this one may stay 0, which asks for the event ending in "Star0".
    if (score >= level.scoreNeededForStar(n)) ++stars;
  }
  SoundController::playSoundEvent(fmt::format("UI_Character_Celebrate_Wumble_Star{}", stars));
  if (hasStartedCountdown_) return;
  hasStartedCountdown_ = true;
  AnimationHelper::playAfterDelay(this, soundsPlayingDuration, [this] { isAllowedToPlaySound_ = false; });
}

void GameSuccessWumbleSounds::reset() {
  // Drops a delay still pending from the last showing, which would otherwise silence the new one
  // early.
  stopAllRoutines();
  isAllowedToPlaySound_ = true;
  hasStartedCountdown_ = false;
}

}  // namespace carom
