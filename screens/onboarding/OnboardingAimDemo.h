#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class RectTransform;

// The finger that shows how to aim: it presses at one point and drags to another, over and over,
// with an arrow along the pull. Stepped on game time.
class OnboardingAimDemo : public Component {
 public:
  static constexpr float kSweepSeconds = 1.6f;

  Ref<RectTransform> finger;
  Ref<GameObject> fingerUp;
  Ref<GameObject> fingerDown;
  Ref<GameObject> upArrow;
  Ref<GameObject> downArrow;
  Vector2 startPoint;
  Vector2 endPoint;

  void snapToStart();
  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void swapStartAndEnd();

 protected:
  void update() override;

 private:
  void placeAt(float progress);

  bool playing_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace carom
