#pragma once

#include "economy/crafting/CraftingController.h"
#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

// Boots crafting in both passes of the boot chain: the commands before the "bootstrap" block
// defines the records, the saved selection and the graphics after it. Without a controller in the
// scene it logs and completes, so the boot goes on without crafting.
class CraftingControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's CraftingController.
  Ref<CraftingController> itemToBoot;

  CraftingControllerBooter() { needsCompletion = true; }
  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  CraftingController* controller();
};

}  // namespace carom
