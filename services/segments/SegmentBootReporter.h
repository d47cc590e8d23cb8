#pragma once

#include "foundation/startup/IBootSegments.h"
#include "platform/core/Component.h"

namespace carom {

// Counts each completed boot with the player segments for the final boot step.
class SegmentBootReporter : public Component, public IBootSegments {
 public:
  void appDidBoot() override;
};

}  // namespace carom
