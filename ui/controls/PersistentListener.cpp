/*
 * Decides in awake() by searching for other listeners: on finding one it destroys its own object
 * and returns before the sound controller is touched, so a duplicate does not replace the listener
 * set there.
 */
#include "ui/controls/PersistentListener.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/audio/SoundController.h"

namespace carom {

void PersistentListener::awake() {
  for (const PersistentListener* other : findObjectsOfType<PersistentListener>(true)) {
    if (other != this) {
      destroy(gameObject());
      return;
    }
  }
  gameObject()->dontDestroyOnLoad();
  if (SoundController* sound = SoundController::instance()) sound->listener = Ref<Transform>(transform());
}

}  // namespace carom
