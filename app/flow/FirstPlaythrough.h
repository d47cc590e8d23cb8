#pragma once

#include "foundation/startup/IBootOnboarding.h"
#include "platform/core/Component.h"

namespace carom {

// A new player's first launch: level 1 plays as the scripted onboarding instead of the map.
class FirstPlaythrough : public Component, public IBootOnboarding {
 public:
  void startOnboarding() override;
};

}  // namespace carom
