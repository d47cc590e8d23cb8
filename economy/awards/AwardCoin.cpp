/*
 * Runs one coin through its stages: explodeMe sets its size, heading and speed, moveAlongBurst
 * places it as the burst plays, then flashCoinsAnimation waits, flashes and starts the flight. The
 * coin switches itself off on arrival. Random draws for size, speed and delay keep the coins from
 * moving in step. reset leaves the object inactive, so its owner must activate it before the next
 * burst.
 */
#include "economy/awards/AwardCoin.h"

#include <cmath>
#include <numbers>

#include "economy/rewards/MoveToPositionTrack.h"
#include "engine/random/CosmeticRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

float draw(const AwardCoin::Range& range) { return CosmeticRandom::range(range.first, range.second); }

}  // namespace

void AwardCoin::explodeMe(float degrees) {
  if (GameObject* coin = Coin.get()) coin->setActive(true);
  const float scale = draw(svgScale);
  transform()->setLocalScale({scale, scale, 1.0f});
  direction = {0.0f, 0.0f, degrees};
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  // The coin's up direction turned by the angle.
  const float speed = draw(coinExplodeSpeed);
  // At 0 degrees the coin goes straight up, (0, 1); at 90 degrees it goes left, (-1, 0).
  velocity = Vector3{-std::sin(radians), std::cos(radians), 0.0f} * speed;
  burstStart_ = transform()->localPosition();
  if (SimpleAnimator* burst = explosionAnimator.get()) {
    burst->forwardSpeed = draw(explosionClampAnimationSpeed);
    burst->playForward();
  }
}

void AwardCoin::moveAlongBurst(float share) {
  // Eases out: at share 0.5 the coin has already covered 0.75 of its way. With a speed of 20 that
  // is 20 * 8 * 0.75 = 120 units from the start.
  const float eased = 1.0f - (1.0f - share) * (1.0f - share);
  transform()->setLocalPosition(burstStart_ + velocity * (kBurstReach * eased));
}

void AwardCoin::flashCoinsAnimation(bool playSound, Action lerpCoinCount, Action onComplete) {
  // A hidden coin skips the flash and flight but still reports completion, so a caller waiting on
  // it isn't left hanging.
  if (!gameObject()->activeInHierarchy()) {
    if (onComplete) onComplete();
    return;
  }
  // The coin may be destroyed during the delay or the flash, so the callbacks go through a Ref and
  // check it.
  const Ref<AwardCoin> self(this);
  AnimationHelper::playAfterDelay(this, CosmeticRandom::range(0.0f, maxReturnDelay), [self, playSound, lerpCoinCount,
                                                                                       onComplete] {
    AwardCoin* coin = self.get();
    SimpleAnimator* flash = coin ? coin->flashAnimator.get() : nullptr;
    if (flash == nullptr) return;
    flash->goForward([self, playSound, lerpCoinCount, onComplete] {
      if (lerpCoinCount) lerpCoinCount();
      if (AwardCoin* flown = self.get()) flown->lerpCoinsAnimation(playSound, onComplete);
    });
  });
}

void AwardCoin::lerpCoinsAnimation(bool playSound, Action onComplete) {
  SimpleAnimator* fly = lerpAnimator.get();
  if (fly == nullptr) return;
  // The flight starts from where the burst left the coin, so this must be read before the
  // animation plays.
  if (MoveToPositionTrack* move = myMoveToPositionAnimation.get()) move->startPoint = transform()->position();
  fly->forwardSpeed = draw(lerpAnimationSpeed);
  fly->goForward([self = Ref<AwardCoin>(this), playSound, onComplete] {
    // The coin is hidden before onComplete runs, so the callback sees it already gone.
    if (AwardCoin* coin = self.get()) coin->gameObject()->setActive(false);
    if (onComplete) onComplete();
    if (playSound) SoundController::playSoundEvent("UI_Coin_Move_Finish");
  });
}

void AwardCoin::reset() {
  // A small random offset keeps the resting coins from stacking on a single point.
  transform()->setLocalPosition({randomStartPos(), randomStartPos(), 0.0f});
  transform()->setLocalScale({0.0f, 0.0f, 1.0f});
  if (SimpleAnimator* fly = lerpAnimator.get()) fly->stop();
  if (SimpleAnimator* burst = explosionAnimator.get()) burst->stop();
  if (GameObject* coin = Coin.get()) coin->setActive(false);
  gameObject()->setActive(false);
}

float AwardCoin::randomStartPos() { return CosmeticRandom::range(-10.0f, 10.0f); }

bool AwardCoin::IsAnimationPlaying() const {
  const SimpleAnimator* fly = lerpAnimator.get();
  return fly && fly->animationIsPlaying();
}

void AwardCoin::SetLerpMoveEndPoint(Vector3 endPoint) {
  if (MoveToPositionTrack* move = myMoveToPositionAnimation.get()) move->endPoint = endPoint;
}

}  // namespace carom
