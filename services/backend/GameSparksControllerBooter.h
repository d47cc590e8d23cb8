#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// The boot chain's member for the backend client: starts the reconnect with the last login kind
// and completes at once, without waiting for the connection or the login.
class GameSparksControllerBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
