#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class GameObject;

// The shade that closes in after the character dies: every sprite under `shade` fades from clear to
// `maxAlpha` over the tween's time, leaving the character in its circle of light. Hidden at the start.
class CharacterCutOutTrack : public SimpleAnimation {
 public:
  Ref<GameObject> shade;
  float maxAlpha = 0.75f;

  void moveToTime(float time) override;
};

}  // namespace carom
