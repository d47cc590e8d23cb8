#pragma once

#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Animator;
class GameObject;
class RectTransform;
class SimpleAnimator;
class Transform;

// The loading screen shown while the boot chain runs: a zipper opens with the boot progress and
// the two company logos turn into place; it fades out once the first screen is ready. The panel's
// object stays in the scene afterwards, inactive, so it can be shown again (bootUI).
class BootLoadingPanel : public Component {
 public:
  static constexpr float LogoAnimStart = 0.3f;
  static constexpr float LogoAnimEnd = 0.8f;
  // Progress past which the logos play their own animation.
  static constexpr float LogoAnimationTrigger = 0.65f;
  static constexpr const char* LogoAnimationState = "WumbleLogoBootAnimation";
  static constexpr const char* ProgressNotification = "BootstrapProgressUpdateNotification";

  // The loading screen's object, kept inactive after the fade.
  static inline Ref<GameObject> bootUI;

  // Starts the fade of the panel in the loaded scenes, when there is one.
  static void closeBootUI();

  // Scene data.
  Ref<SimpleAnimator> fadeAnimation;
  Ref<GameObject> rootUIObjectToDestroy;
  std::vector<Ref<Animator>> logoAnimations;
  Ref<RectTransform> zipperTop;
  Ref<RectTransform> zipperBottom;
  Ref<RectTransform> zipperMask;
  Ref<RectTransform> companyLogos;
  float zipperEndOffset = -800.0f;
  float maskSizeIncrease = 500.0f;
  AnimationCurve rotationCurve = AnimationCurve::linear();
  Ref<Transform> zorvaneParent;
  Ref<Transform> kuldraParent;
  Vector3 zorvaneTargetRotation;
  Vector3 kuldraTargetRotation;

  float zipperStartY = 0.0f;
  float zipperEndY = 0.0f;
  bool didCompleteSuccessfully = false;

  void setProgress(float progress);
  void finishLoad();
  void deactivateFallback();

 protected:
  void start() override;

 private:
  void measureScreen();
  void moveLogosUnderZipper();
  void playLogoAnimations();
  void turnLogos(float progress);

  NotificationSubscription progress_;
};

}  // namespace carom
