/*
 * Forwards the component's own key to the static SoundController::playSoundEvent().
 */
#include "ui/audio/SoundEventPlayer.h"

#include "ui/audio/SoundController.h"

namespace carom {

void SoundEventPlayer::playSound() { SoundController::playSoundEvent(soundKey); }

}  // namespace carom
