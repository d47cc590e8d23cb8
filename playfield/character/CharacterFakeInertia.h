#pragma once

#include "platform/core/Component.h"

namespace carom {

// The character's lean as it sets off on a walk: it tips toward where it goes, then rights itself.
class CharacterFakeInertia : public Component {
 public:
  float maxZAngle = 10.0f;

  // Leans over timeA seconds, comes back over timeB, and ends exactly upright.
  void goRight(float timeA, float timeB);
  void goLeft(float timeA, float timeB);

 private:
  void lean(float from, float to, float timeA, float timeB);
};

}  // namespace carom
