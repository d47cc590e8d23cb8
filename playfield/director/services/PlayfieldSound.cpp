/*
 * Swallows sound, loop, music and ambience requests, passing only the service name to standingIn.
 * No playing state is kept, so stopping a loop that was never started is harmless here.
 */
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {
namespace {

constexpr const char* kPlayfieldSoundName = "PlayfieldSound";

}  // namespace

void PlayfieldSound::playSoundEvent(std::string_view) { standingIn(kPlayfieldSoundName); }

// Every event counts as not looping, so a caller that branches on this takes its one-shot path.
bool PlayfieldSound::isLoopingEvent(std::string_view) {
  standingIn(kPlayfieldSoundName);
  return false;
}

void PlayfieldSound::playLoop(std::string_view, std::string_view) { standingIn(kPlayfieldSoundName); }
void PlayfieldSound::stopLoop(std::string_view) { standingIn(kPlayfieldSoundName); }
void PlayfieldSound::crossfadeMusic(std::string_view) { standingIn(kPlayfieldSoundName); }
void PlayfieldSound::playAmbient(std::string_view) { standingIn(kPlayfieldSoundName); }
void PlayfieldSound::stopAmbient() { standingIn(kPlayfieldSoundName); }
void PlayfieldSound::activateMusicEventQueue() { standingIn(kPlayfieldSoundName); }

}  // namespace carom
