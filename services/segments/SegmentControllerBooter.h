#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"
#include "services/segments/SegmentController.h"

namespace carom {

// Boots the segment controller in the first pass of the boot chain. Without one in the scene it
// logs "[SegmentControllerBooter] Cannot find SegmentController to boot it." and never completes,
// so a scene that lost its controller stops at start-up instead of playing without its counters.
class SegmentControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the shared SegmentController.
  Ref<SegmentController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
