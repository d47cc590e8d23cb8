#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class SimpleAnimationSVGSwap;
class SimpleAnimator;

// The doc at a level's end: it flies across the victory of a main-map level, and mocks the player
// who lost. While it is in the scene the character's failure clip reaches it.
class DocBlockEndOfLevel : public Component {
 public:
  struct HeadPair {
    Sprite defaultHead;
    Sprite swapHead;
  };

  Ref<SimpleAnimator> levelSuccessAnimator;
  Ref<SimpleAnimator> levelFailAnimator;
  Ref<SimpleAnimationSVGSwap> mockingHeadSwapAnimation;
  HeadPair normalHeadPair;
  HeadPair discoHeadPair;
  Ref<GameObject> docParent;
  Ref<GameObject> flyAcrossArms;
  Ref<GameObject> mockPlayerArms;

  void showLevelSuccess();
  void showLevelFail();
  void reset();

 protected:
  void awake() override;
  void onDestroy() override;
  void onEnable() override { reset(); }

 private:
  bool threeStageEventLevel() const;

  // The presenter the character's failure clip reaches; a later one takes over.
  static inline DocBlockEndOfLevel* installed_ = nullptr;
};

}  // namespace carom
