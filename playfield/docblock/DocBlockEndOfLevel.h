#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class SimpleAnimator;

// The doc at a level's end: it flies across the victory of a main-map level, and mocks the player
// who lost.
class DocBlockEndOfLevel : public Component {
 public:
  Ref<SimpleAnimator> levelSuccessAnimator;
  Ref<SimpleAnimator> levelFailAnimator;
  Ref<GameObject> docParent;
  Ref<GameObject> flyAcrossArms;
  Ref<GameObject> mockPlayerArms;

  void showLevelSuccess();
  void showLevelFail();
  void reset();

 protected:
  void onEnable() override { reset(); }
};

}  // namespace carom
