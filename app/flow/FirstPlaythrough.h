#pragma once

#include "foundation/startup/IBootOnboarding.h"
#include "platform/core/Component.h"

namespace carom {

// A new player's first launch. The first-level lessons are not in the game yet, so a new player
// lands on the map like everyone else and starts level 1 from its button.
class FirstPlaythrough : public Component, public IBootOnboarding {
 public:
  void startOnboarding() override;
};

}  // namespace carom
