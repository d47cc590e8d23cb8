#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// A stand-alone heart picture showing how full a heart is: one of seven pictures at a time.
class HeartDisplay : public Component {
 public:
  Ref<GameObject> fullStandard;
  Ref<GameObject> fullSpecial;
  Ref<GameObject> emptyStandard;
  Ref<GameObject> partial1;
  Ref<GameObject> partial2;
  Ref<GameObject> partial3;
  Ref<GameObject> partial4;
  float lastFill = -1.0f;

  // fill in [0, 1]; a repeat of the last fill changes nothing. A fill that is not a number shows empty.
  void showStandard(float fillvalue);
  void showSpecial();
  void hide();

 private:
  void hideAllPictures();
  static void show(const Ref<GameObject>& picture);
};

}  // namespace carom
