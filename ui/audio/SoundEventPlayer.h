#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carom {

// Plays one sound event by key, from an animation event or a control.
class SoundEventPlayer : public Component {
 public:
  std::string soundKey;
  bool filterForUI = true;

  void playSound();
};

}  // namespace carom
