#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// The rate-me prompt's boot-chain member: loads its saved state.
class RateMeControllerBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
