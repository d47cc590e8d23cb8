#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The options' sound switch: shows one object while sound is on and the other while it is off.
class SoundButton : public Component {
 public:
  Ref<GameObject> soundIsOn;
  Ref<GameObject> soundIsOff;

  // Where presses are counted; the analytics layer installs it, and without it nothing is counted.
  static inline std::function<void(std::string_view)> logNonCriticalEvent;

  void updateDisplay();
  void buttonWasPressed();

 protected:
  void onEnable() override { updateDisplay(); }
};

}  // namespace carom
