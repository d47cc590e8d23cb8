/*
 * Drives the loading screen from progress notifications and takes it down at the end. start()
 * measures the screen before the first setProgress(), which needs the zipper's start and end
 * heights. Each progress value sets the positions afresh, so updates may skip or repeat values.
 * Closing goes through finishLoad(), where the fade's callback and a timer both lead to
 * deactivateFallback() and the first to arrive does the work.
 */
#include "foundation/startup/BootLoadingPanel.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// Changes only the height and keeps x; a part not set in the scene is skipped.
void moveToHeight(RectTransform* rect, float y) {
  if (rect == nullptr) return;
  rect->setAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

void BootLoadingPanel::closeBootUI() {
  if (BootLoadingPanel* panel = findObjectOfType<BootLoadingPanel>()) panel->finishLoad();
}

void BootLoadingPanel::start() {
  bootUI = Ref<GameObject>(gameObject());
  if (SimpleAnimator* fade = fadeAnimation.get()) fade->moveToFront();
  measureScreen();
  progress_ =
      NotificationServer::instance().subscribe(gameObject(), ProgressNotification, [this](const std::any& payload) {
        if (const float* progress = NotificationServer::payloadAs<float>(payload, "[BootLoadingPanel]")) {
          setProgress(*progress);
        }
      });
  setProgress(0.0f);
}

// Works out the zipper's travel from the screen's shape relative to the reference. With the 1080
// by 1920 reference, a 1080 by 2400 screen has ratio 0.45 / 0.5625 = 0.8, so the start is 432, the
// end -800 - 432 = -1232 and the mask height 864 + 500 = 1364.
void BootLoadingPanel::measureScreen() {
  Vector2 reference{1080.0f, 1920.0f};
  if (const CanvasScaler* scaler = gameObject()->getComponentInParent<CanvasScaler>()) {
    reference = scaler->referenceResolution;
  }
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // A surface with no size yet (or a degenerate reference) counts as the reference shape.
  float ratio = 1.0f;
  if (width > 0 && height > 0 && reference.x > 0 && reference.y > 0) {
    ratio = (width / height) / (reference.x / reference.y);
  }
  zipperStartY = reference.x * ratio * 0.5f;
  zipperEndY = zipperEndOffset - zipperStartY;
  if (RectTransform* mask = zipperMask.get()) mask->sizeDelta.y = ratio * reference.x + maskSizeIncrease;
}

void BootLoadingPanel::setProgress(float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const float y = zipperStartY + (zipperEndY - zipperStartY) * p;
  moveToHeight(zipperTop.get(), y);
  moveToHeight(zipperMask.get(), y);
  const float maskHeight = zipperMask ? zipperMask->sizeDelta.y : 0.0f;
  // The bottom part moves against the top and mask: with start 432, end -1232 and mask height
  // 1364, progress 0.5 puts those two at -400 and the bottom at 682 + 400 = 1082.
  moveToHeight(zipperBottom.get(), maskHeight * 0.5f - y);
  if (p > LogoAnimStart) moveLogosUnderZipper();
  if (p > LogoAnimationTrigger) playLogoAnimations();
  if (p > LogoAnimStart) turnLogos(p);
}

void BootLoadingPanel::moveLogosUnderZipper() {
  RectTransform* logos = companyLogos.get();
  RectTransform* top = zipperTop.get();
  // Runs on every update past LogoAnimStart; once the logos hang under the zipper top there is
  // nothing left to do.
  if (logos == nullptr || top == nullptr || logos->transform()->parent() == top->transform()) return;
  // Keep the logos where they are on screen while their parent changes.
  const Vector2 before = logos->canvasCorners()[0];
  logos->transform()->setParent(top->transform(), false);
  const Vector2 after = logos->canvasCorners()[0];
  const Vector2 position = logos->anchoredPosition();
  // Shifts by the distance the first corner jumped: if it went from y 50 to y -350, 400 is added
  // to the anchored y.
  logos->setAnchoredPosition({position.x + before.x - after.x, position.y + before.y - after.y});
}

// Called on every update past the trigger, so a logo whose animator was not yet enabled or
// initialized can still be started by a later one.
void BootLoadingPanel::playLogoAnimations() {
  for (const Ref<Animator>& logo : logoAnimations) {
    Animator* animator = logo.get();
    if (animator != nullptr && animator->isActiveAndEnabled() && animator->isInitialized()) {
      animator->play(LogoAnimationState);
    }
  }
}

void BootLoadingPanel::turnLogos(float progress) {
  // Rescales the range 0.3 to 0.8 to 0 to 1: progress 0.55 gives 0.5, which on a linear curve is
  // half of each target's z angle. Past 0.8 the logos hold the curve's end value.
  const float t = std::clamp((progress - LogoAnimStart) / (LogoAnimEnd - LogoAnimStart), 0.0f, 1.0f);
  const float blend = rotationCurve.evaluate(t);
  if (Transform* zorvane = zorvaneParent.get()) zorvane->setLocalRotation(zorvaneTargetRotation.z * blend);
  if (Transform* kuldra = kuldraParent.get()) kuldra->setLocalRotation(kuldraTargetRotation.z * blend);
}

void BootLoadingPanel::finishLoad() {
  // Cleared so that a panel shown again can be closed again.
  didCompleteSuccessfully = false;
  SimpleAnimator* fade = fadeAnimation.get();
  // The callbacks go through a Ref because they may run after the panel is gone.
  const Ref<BootLoadingPanel> self(this);
  const auto fallback = [self] {
    if (BootLoadingPanel* panel = self.get()) panel->deactivateFallback();
  };
  if (fade != nullptr) {
    fade->moveToFront();
    fade->restartAnimation(true, fallback);
  }
  // Closes the panel even when there is no fade or its callback does not come. A 0.5 second fade
  // gives a 0.6 second wait, leaving the fade time to finish first.
  AnimationHelper::playAfterDelay(this, (fade != nullptr ? fade->duration : 0.0f) + 0.1f, fallback);
}

void BootLoadingPanel::deactivateFallback() {
  // Whichever of the fade callback and the timer comes second stops here, so the root is not
  // destroyed twice.
  if (didCompleteSuccessfully) return;
  didCompleteSuccessfully = true;
  GameObject* root = rootUIObjectToDestroy.get();
  GameObject* kept = bootUI.get();
  if (kept != nullptr) kept->setActive(false);
  // When the root is the kept object itself it is only deactivated, since bootUI must still be
  // able to show it.
  if (root != nullptr && root != kept) {
    root->setActive(false);
    destroy(root);
  }
}

}  // namespace carom
