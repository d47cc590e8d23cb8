#include "playfield/director/services/PlayfieldSound.h"

namespace carom {
namespace {

constexpr const char* kName = "PlayfieldSound";

}  // namespace

void PlayfieldSound::playSoundEvent(std::string_view) { standingIn(kName); }

bool PlayfieldSound::isLoopingEvent(std::string_view) {
  standingIn(kName);
  return false;
}

void PlayfieldSound::playLoop(std::string_view, std::string_view) { standingIn(kName); }
void PlayfieldSound::stopLoop(std::string_view) { standingIn(kName); }
void PlayfieldSound::crossfadeMusic(std::string_view) { standingIn(kName); }
void PlayfieldSound::playAmbient(std::string_view) { standingIn(kName); }
void PlayfieldSound::stopAmbient() { standingIn(kName); }
void PlayfieldSound::activateMusicEventQueue() { standingIn(kName); }

}  // namespace carom
