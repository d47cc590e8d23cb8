#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The options' music switch: one icon while music plays, the other while it is off.
class MusicButton : public Component {
 public:
  Ref<GameObject> musicIsOn;
  Ref<GameObject> musicIsOff;

  void updateDisplay();
  void buttonWasPressed();

 protected:
  void onEnable() override { updateDisplay(); }
};

}  // namespace carom
