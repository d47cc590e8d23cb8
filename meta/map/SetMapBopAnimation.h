#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;

// Starts a decoration's sway each time it is enabled: a slow or a fast one, or else a bop that
// begins on or off the beat at random, so neighbouring decorations do not move in step.
class SetMapBopAnimation : public Component {
 public:
  bool slowBop = false;
  bool fastBop = false;
  // The animator on this object when none is set.
  Ref<Animator> mapAnimator;
  // A uniform draw in [0, 1].
  std::function<float()> random;

 protected:
  void onEnable() override;
};

}  // namespace carom
