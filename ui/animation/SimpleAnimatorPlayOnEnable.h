#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class SimpleAnimator;

// Rewinds the driver on its own object each time it is enabled and plays it forward, after an
// optional delay; the random tweak is stored back, so repeated enabling compounds it.
class SimpleAnimatorPlayOnEnable : public Component {
 public:
  float delayTime = 0.0f;
  float delayTimeTweakageRange = 0.0f;

  void runAnim();

 protected:
  void onEnable() override;

 private:
  SimpleAnimator* animator();
  Routine runAfterDelay();

  Ref<SimpleAnimator> myAnimator;
};

}  // namespace carom
