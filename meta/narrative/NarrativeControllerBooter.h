#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class NarrativeController;

// Has the narrative controller register its configuration commands in the first pass of the boot
// chain, before the configuration runs its lines, and start loading its chats in the second pass
// without holding the boot up.
class NarrativeControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's NarrativeController, found on first use.
  Ref<NarrativeController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;
};

}  // namespace carom
