#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class AutotestController;
class AutotestGifCapture;

// Puts the test bot into the boot chain: the second pass marks it booted (and idle) and sets up the
// failure capture. A missing controller or capture is logged and the boot goes on without it.
class AutotestControllerBooter : public BootableComponent {
 public:
  AutotestControllerBooter() { needsCompletion = true; }

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  Ref<AutotestController> controller_;
  Ref<AutotestGifCapture> gifCapture_;
};

}  // namespace carom
