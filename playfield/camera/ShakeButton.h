#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The options screen's shake switch: shows which way shaking is set and flips it when pressed.
class ShakeButton : public Component {
 public:
  Ref<GameObject> shakeIsOn;
  Ref<GameObject> shakeIsOff;

  // Where presses are counted; the analytics layer installs it, and without it nothing is counted.
  static inline std::function<void(std::string_view)> logNonCriticalEvent;

  void buttonWasPressed();

 protected:
  void onEnable() override { showState(); }

 private:
  void showState();
};

}  // namespace carom
