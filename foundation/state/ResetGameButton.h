#pragma once

#include "platform/core/Component.h"

namespace carom {

// Wipes the player's game and quits: device preferences, cached configuration and save files,
// unlock flags, the state store and every notification observer. From its first step the store is
// never saved again, so nothing the quit writes can bring an emptied state back.
class ResetGameButton : public Component {
 public:
  // The press handler the scene binds.
  void onPress();
};

}  // namespace carom
