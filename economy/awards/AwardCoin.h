#pragma once

#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class Image;
class MoveToPositionTrack;
class SimpleAnimator;

// One coin of an award's burst: it bursts out at an angle, flashes, then flies to the coin display.
// Ranges are {min, max}. Main thread.
class AwardCoin : public Component {
 public:
  using Action = std::function<void()>;
  using Range = std::pair<float, float>;

  // Canvas units a burst carries a coin per unit of speed.
  static constexpr float kBurstReach = 8.0f;

  Range coinExplodeSpeed{15.0f, 50.0f};
  Range explosionClampAnimationSpeed{2.65f, 3.0f};
  Range lerpAnimationSpeed{2.85f, 3.15f};
  Range svgScale{0.85f, 1.15f};
  Ref<SimpleAnimator> explosionAnimator;
  Ref<SimpleAnimator> flashAnimator;
  Ref<SimpleAnimator> lerpAnimator;
  Ref<MoveToPositionTrack> myMoveToPositionAnimation;
  Ref<GameObject> Coin;
  Ref<Image> svg;
  float maxReturnDelay = 0.5f;
  // The last burst's direction (degrees about the screen's depth axis) and velocity.
  Vector3 direction;
  Vector3 velocity;

  void explodeCoinsAnimation(float degrees) { explodeMe(degrees); }
  void explodeMe(float degrees);
  void flashCoinsAnimation(bool playSound, Action lerpCoinCount, Action onComplete);
  void lerpCoinsAnimation(bool playSound, Action onComplete);
  void reset();
  static float randomStartPos();
  bool IsAnimationPlaying() const;
  void SetLerpMoveEndPoint(Vector3 endPoint);
  // Called by the burst track: the share (0..1) of the burst travelled.
  void moveAlongBurst(float share);

 private:
  Vector3 burstStart_;
};

}  // namespace carom
