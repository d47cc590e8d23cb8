#pragma once

#include "platform/canvas/Selectable.h"
#include "platform/core/Ref.h"
#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Its button takes presses only while the interface uses the portrait layouts.
class DisableClickableElementForWidescreen : public ResolutionFollower {
 public:
  Ref<Selectable> buttonToDisable;

 protected:
  void applyLayout() override;
};

}  // namespace carom
