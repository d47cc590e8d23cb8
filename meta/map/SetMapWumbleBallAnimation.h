#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;

// Sets the animator flag "superWumbleBall" each time it is enabled: a ball decoration's super-ball look.
class SetMapWumbleBallAnimation : public Component {
 public:
  bool superWumbleBall = false;
  // The animator on this object when none is set.
  Ref<Animator> mapWumbleBallAnimator;

 protected:
  void onEnable() override;
};

}  // namespace carom
