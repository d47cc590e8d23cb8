#include <gtest/gtest.h>

#include <string>

#include "engine/text/AsciiCase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

// Keys the game asks for that are left silent: a block's own hit sound covers the ball's, one wall
// sound serves every ball kind, and blocks hum only where a kind is given a loop of its own.
bool silentOnPurpose(const std::string& key) {
  return key.starts_with("event_block_activeloop_") || key.starts_with("event_ball_hit_wall_") ||
         key == "event_ball_hit_block_standard";
}

using GameSoundTest = PlayableGame;

TEST_F(GameSoundTest, APlayedLevelSoundsEveryEventItAsksForAndPlaysItsWorldsMusic) {
  ASSERT_TRUE(bootIntoLevel());
  SoundController* sound = SoundController::instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(stepSeconds([sound] { return sound->library() != nullptr; }, 5)) << "the library never arrived";
  BallLauncher* launcher = PlaytimeOverseer::instance()->characterBallLauncher();
  for (int turn = 0; turn < 4; ++turn) {
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 120));
    const Vector3 from = launcher->transform()->position();
    aimAlong((turn % 2 == 0 ? -1.0f : 1.0f) * 9.0f - from.x, 2.5f);
    ASSERT_TRUE(stepSeconds([launcher] { return launcher->waitingForBalls(); }, 2));
  }
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 120));

  for (const std::string& key : sound->keysWithoutSound()) {
    EXPECT_TRUE(silentOnPurpose(key)) << key << " has no sound";
  }
  EXPECT_EQ(sound->getCurrentMusicEventKey(), "music_meadow");
  EXPECT_NE(sound->loopSource("ambient_birds_loop"), nullptr) << "the world's ambience runs";
  int hits = 0;
  for (const PlayedSound& played : AudioSystem::current()->device().played()) hits += played.clip.starts_with("block_hit");
  EXPECT_GT(hits, 0) << "blocks were heard being hit";
}

}  // namespace
}  // namespace carom
