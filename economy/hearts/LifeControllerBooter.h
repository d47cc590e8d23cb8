#pragma once

#include "economy/hearts/LifeController.h"
#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

// Boots the hearts in the first pass of the boot chain, after the configuration booter has run the
// "bootstrap" block and the state store has loaded. Without hearts in the scene it logs
// "[LifeControllerBooter] Cannot find LifeController to boot it." and completes all the same, so the
// boot goes on without hearts.
class LifeControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's LifeController.
  Ref<LifeController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
