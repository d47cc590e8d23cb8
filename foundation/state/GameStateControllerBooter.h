#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// The state store's boot-chain member: hands its completion to the store's bootstrap, so the chain
// goes on once the save has loaded. Without a store the chain waits here (logged).
class GameStateControllerBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
