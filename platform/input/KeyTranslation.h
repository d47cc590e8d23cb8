#pragma once

#include <SDL_keycode.h>

#include "platform/input/Key.h"

namespace carom {

// The one place SDL's key codes become ours; anything in platform/ that reads keys from SDL
// events goes through it.
class KeyTranslation {
 public:
  static Key fromSdl(SDL_Keycode key);
};

}  // namespace carom
