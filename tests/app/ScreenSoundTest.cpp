/*
 * Boots the whole game and walks it through the map, a won level and a lost one, checking the
 * sound at each stop. Music is read from the current event key of SoundController, while the two
 * jingles are looked for in the audio device's list of played sounds. Each wait steps the game
 * until its condition holds or its seconds run out, and the result screen must be showing before
 * its jingle is expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "tests/app/PlayableGame.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

using ScreenSoundTest = PlayableGame;

// A match anywhere in the device's list counts, so this tells that a clip was played, not when or
// how often.
bool played(const std::string& clip) {
  for (const PlayedSound& sound : AudioSystem::current()->device().played()) {
    if (sound.clip == clip) return true;
  }
  return false;
}

// The map has its world's music, a won level its fanfare and a lost one its own sad tune.
TEST_F(ScreenSoundTest, TheMapPlaysMusicAndTheResultScreensTheirSounds) {
  ASSERT_TRUE(bootToTheEnd());
  SoundController* sound = SoundController::instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(stepSeconds([sound] { return sound->library() != nullptr; }, 5));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  EXPECT_TRUE(stepSeconds([sound] { return sound->getCurrentMusicEventKey() == "music_meadow"; }, 5))
      << "the map is silent";

  MapPanel::tryStartLevel(1, "", "main");
  ASSERT_TRUE(stepSeconds([] { return PlaytimeOverseer::instance() != nullptr; }, 5));
  PlaytimeOverseer::instance()->levelCompleted();
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); }, 20));
  EXPECT_TRUE(stepSeconds([] { return played("win_jingle"); }, 10)) << "a won level has no fanfare";

  MenuController::clearToMain();
  test.step(kFramesPerSecond);
  MapPanel::tryStartLevel(2, "", "main");
  // The level number is what tells the second level from the first, whose overseer would already
  // satisfy a check for mere existence.
  ASSERT_TRUE(stepSeconds([] { return PlaytimeOverseer::instance()->levelNumber() == 2; }, 5));
  PlaytimeOverseer::instance()->endings().characterDiedEndLevel();
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(GameOverPanel::kPanelName); }, 20));
  EXPECT_TRUE(stepSeconds([] { return played("lose_jingle"); }, 5)) << "a lost level makes no sound";
  for (const std::string& key : sound->keysWithoutSound()) {
    EXPECT_FALSE(key.starts_with("ui_character_")) << key << " has no sound";
  }
}

}  // namespace
}  // namespace carom
