#pragma once

#include "platform/core/EngineSystem.h"

namespace carom {

// Moves the game's open web exchanges along once per frame, at the start of the frame, so that
// requests complete even when nobody asks about them.
class NetworkSystem : public EngineSystem {
 public:
  void pollInput() override;
};

}  // namespace carom
