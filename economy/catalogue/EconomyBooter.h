#pragma once

#include "economy/catalogue/EconomyController.h"
#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

// Boots the catalogue in the first pass, before the configuration booter runs the "bootstrap"
// block that defines the items, and starts the biller in the second pass without waiting for the
// store. Without a catalogue in the scene it logs and completes, so the boot goes on.
class EconomyBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's EconomyController.
  Ref<EconomyController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  EconomyController* economy();
};

}  // namespace carom
