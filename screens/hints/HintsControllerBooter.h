#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"
#include "screens/hints/HintsController.h"

namespace carom {

// Has the hints register "defineHint" in the first pass of the boot chain, before the
// configuration runs the lines; it asks for no second pass.
class HintsControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's HintsController, found on first use.
  Ref<HintsController> hintController;

  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
