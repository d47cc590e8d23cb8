#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class SimpleAnimator;

// The little doc that pops in from the side of the screen the turn before a visit, on the side away
// from the character, and laughs.
class DocBlockWarning : public Component {
 public:
  Ref<SimpleAnimator> popInAnimatorLeft;
  Ref<SimpleAnimator> popInAnimatorRight;
  Ref<SimpleAnimator> laughAnimator;
  Ref<GameObject> docParent;

  void showWarning();
  void reset();

 protected:
  void onEnable() override { reset(); }
};

}  // namespace carom
