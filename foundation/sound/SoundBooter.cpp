/*
 * Passes the boot completion on to the sound controller and forwards pause and return to it. The
 * controller is looked up again on each forward, so one that has gone is skipped.
 */
#include "foundation/sound/SoundBooter.h"

#include "engine/logging/KDebug.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "ui/audio/SoundController.h"

namespace carom {

void SoundBooter::bootstrap(BootCompletion completion) {
  SoundController* sound = itemToBoot.get();
  if (sound == nullptr) {
    KDebug::LogError("[SoundBooter] No sound controller to boot; the game stays silent");
    completion();
    return;
  }
  // The pause controller does not check for duplicates, so without this flag a second bootstrap
  // would have each pause forwarded twice.
  if (!registered_) ApplicationPauseController::registerForPauses(this);
  registered_ = true;
  sound->bootstrap(std::move(completion));
}

void SoundBooter::prepareForPause() {
  if (SoundController* sound = itemToBoot.get()) sound->prepareForPause();
}

void SoundBooter::appDidReturnFromPause() {
  if (SoundController* sound = itemToBoot.get()) sound->appDidReturnFromPause();
}

void SoundBooter::onDestroy() {
  if (registered_) ApplicationPauseController::deregisterForPauses(this);
}

}  // namespace carom
