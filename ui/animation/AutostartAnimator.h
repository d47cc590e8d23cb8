#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Plays a named state of the animation state machine on its own object each time it is enabled.
class AutostartAnimator : public Component {
 public:
  std::string animationStateToPlay;

  void tryStart();

 protected:
  void onEnable() override;

 private:
  Ref<Animator> theAnimator;
};

}  // namespace carom
