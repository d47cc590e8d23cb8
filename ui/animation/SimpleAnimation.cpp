#include "ui/animation/SimpleAnimation.h"

#include "ui/animation/SimpleAnimator.h"

namespace carom {

SimpleAnimator* SimpleAnimation::controllingAnimator() {
  if (SimpleAnimator* cached = myController.get()) return cached;
  myController = Ref<SimpleAnimator>(getComponent<SimpleAnimator>());
  return myController.get();
}

}  // namespace carom
