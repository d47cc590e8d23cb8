#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class AutotestController;

// Puts the test bot into the boot chain: the second pass marks it booted (and idle). A missing
// controller is logged and the boot goes on without the bot.
class AutotestControllerBooter : public BootableComponent {
 public:
  AutotestControllerBooter() { needsCompletion = true; }

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  Ref<AutotestController> controller_;
};

}  // namespace carom
