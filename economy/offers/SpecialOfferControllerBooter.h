#pragma once

#include "economy/offers/SpecialOfferController.h"
#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

// Boots the offers in the first pass of the boot chain, once the state store has loaded; the
// second pass only completes. Without offers in the scene it logs "[SpecialOfferControllerBooter]
// Cannot find SpecialOfferController to boot it." and completes, so the boot goes on.
class SpecialOfferControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's SpecialOfferController.
  Ref<SpecialOfferController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
