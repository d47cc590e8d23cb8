#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;

// Sets the animator flag "vikingBlock" each time it is enabled: a block decoration's viking look.
class SetMapBlockAnimation : public Component {
 public:
  bool vikingBlock = false;
  // The animator on this object when none is set.
  Ref<Animator> mapAnimator;

 protected:
  void onEnable() override;
};

}  // namespace carom
