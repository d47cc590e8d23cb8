#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The heart bar: the heart icon, the count and the time to the next heart (or "full", or the
// infinite countdown). It boots on its first redraw, then redraws on "LifeBarNeedsUpdate" and
// every half second while active. Main thread.
class LifeDisplayBar : public Component {
 public:
  static constexpr float kRedrawSeconds = 0.5f;
  static constexpr const char* kLoseHeartState = "Lifebar_LoseHeart";
  static constexpr const char* kGainHeartState = "Lifebar_GainHeart";

  Ref<Text> nextLifeLabel;
  Ref<Text> lifeCountText;
  Ref<Image> heartDisplay;
  // May be absent: the count then changes at once with a pop of the heart.
  Ref<Animator> heartAnimator;

  // Redraws icon and count with an offset added to the count (1 while the count should still
  // include the heart a lost level cost).
  void updateLivesDisplay(int lifeDisplayOffset);
  void showLivesWithCountOffset(int lifeOffset) { updateLivesDisplay(lifeOffset); }
  // Redraws the countdown label, then icon and count with offset 0.
  void updateDisplay();
  // After the delay the drawn count drops by the heart the level cost, with the loss animation.
  void animateHeartLoss(float delay);
  // Called by the heart's animations when the number should change.
  void triggerAnimationUpdateCount();

  bool hasBooted() const { return hasBooted_; }
  int storedLifeCount() const { return storedLifeCount_; }
  bool isWaitingOnLifeLostAnimation() const { return isWaitingOnLifeLostAnimation_; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  static constexpr float kPopScale = 1.35f;
  static constexpr float kPopSeconds = 1.0f;

  void boot();
  void animateCountChange();
  void setHeartScale(float scale);

  bool hasBooted_ = false;
  bool isWaitingOnLifeLostAnimation_ = false;
  bool isHeartAnimationALoss_ = false;
  float countdown_ = -1.0f;
  int storedLifeCount_ = 0;
  NotificationSubscription heartsChanged_;
  NotificationSubscription languageChanged_;
};

}  // namespace carom
