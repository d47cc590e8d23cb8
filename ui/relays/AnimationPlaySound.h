#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carom {

// Plays a sound event at a moment of an animation clip.
class AnimationPlaySound : public Component {
 public:
  std::string soundKey;

  void PlaySound();
  void PlaySoundWithKey(const std::string& theKey);

 protected:
  void awake() override;
};

}  // namespace carom
