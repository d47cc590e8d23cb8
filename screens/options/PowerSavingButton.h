#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The power-saving switch, kept in the player's state as "ps" ("yes" or "no"). On, the game draws
// at 30 frames a second on every second vertical blank; off, at 60 on every one. Without a stored
// choice it is on unless the device draws at High quality.
class PowerSavingButton : public Component {
 public:
  static constexpr const char* kStateKey = "ps";
  static constexpr int kSavingFrameRate = 30;
  static constexpr int kFullFrameRate = 60;

  Ref<GameObject> powerSavingIsOnIcon;
  Ref<GameObject> powerSavingIsOffIcon;

  static bool powerSavingIsOn();
  static void togglePowerSaving();
  static void applyPowerSavingSetting();

  void updateDisplay();
  void buttonWasPressed();

 protected:
  void onEnable() override { updateDisplay(); }
};

}  // namespace carom
