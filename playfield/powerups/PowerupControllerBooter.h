#pragma once

#include "engine/boot/ControllerBooter.h"
#include "playfield/powerups/PowerupController.h"

namespace carom {

// Boots the powerup controller. It stands ahead of the configuration booter, so the definition
// commands exist when the "bootstrap" block runs, and asks for the second step to read the stocks.
class PowerupControllerBooter : public ControllerBooter<PowerupController> {
 public:
  PowerupControllerBooter() { needsCompletion = true; }
};

}  // namespace carom
