#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/character/SidekickMode.h"

namespace carom {

class SimpleAnimator;

// The figure that stands beside the player character in some levels and shows one mood at a time,
// each mood its own tween. The director shows or hides it at each level's reset.
class SidekickController : public Component {
 public:
  Ref<SimpleAnimator> idleAnimator;
  Ref<SimpleAnimator> happyAnimator;
  Ref<SimpleAnimator> excitedAnimator;
  Ref<SimpleAnimator> scaredAnimator;
  Ref<SimpleAnimator> currentModeAnimator;

  // Stops the mood showing and plays the new one; a mode out of range counts as idle.
  void switchMode(SidekickMode mode);
  SimpleAnimator* animatorForMode(SidekickMode mode) const;
};

}  // namespace carom
