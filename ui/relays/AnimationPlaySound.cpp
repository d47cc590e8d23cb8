/*
 * Offers clips two messages: PlaySound uses the component's own key, PlaySoundWithKey the one sent
 * along. Both pass the same check, so an empty key plays nothing.
 */
#include "ui/relays/AnimationPlaySound.h"

#include "ui/audio/SoundController.h"

namespace carom {

void AnimationPlaySound::awake() {
  addMessageHandler("PlaySound", &AnimationPlaySound::PlaySound);
  addMessageHandler("PlaySoundWithKey", &AnimationPlaySound::PlaySoundWithKey);
}

void AnimationPlaySound::PlaySound() { PlaySoundWithKey(soundKey); }

void AnimationPlaySound::PlaySoundWithKey(const std::string& theKey) {
  if (!theKey.empty()) SoundController::playSoundEvent(theKey);
}

}  // namespace carom
