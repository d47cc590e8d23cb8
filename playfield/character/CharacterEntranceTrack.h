#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class Transform;

// The entrance and return-to-centre tween's track: the character walks in from where the tween's
// start found it to the centre of the playfield, easing in and out.
class CharacterEntranceTrack : public SimpleAnimation {
 public:
  Ref<Transform> target;
  float centreX = 0.0f;

  void moveToTime(float time) override;

 private:
  float fromX_ = 0.0f;
};

}  // namespace carom
