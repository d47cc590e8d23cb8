#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class LocalizationController;

// Joins the localisation controller to both passes of the boot chain.
class LocalizationBooter : public BootableComponent {
 public:
  Ref<LocalizationController> itemToBoot;

  LocalizationBooter() { needsCompletion = true; }

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;
};

}  // namespace carom
