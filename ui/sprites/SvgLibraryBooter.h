#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// Starts the vector graphics load in the boot chain without waiting for it.
class SvgLibraryBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
