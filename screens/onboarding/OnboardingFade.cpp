/*
 * Fades a canvas group by stepping its alpha in update() along direction_, where 1 fades in, -1
 * fades out and 0 rests. Both play methods start from the current alpha, so a fade can turn round
 * midway.
 */
#include "screens/onboarding/OnboardingFade.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace carom {

void OnboardingFade::snapToStart() {
  direction_ = 0.0f;
  if (CanvasGroup* fade = group.get()) fade->alpha = 0.0f;
}

void OnboardingFade::playForward() {
  gameObject()->setActive(true);
  direction_ = 1.0f;
}

void OnboardingFade::playReverse() { direction_ = -1.0f; }

void OnboardingFade::catchTouches(bool catches) {
  if (Image* image = blocker.get()) image->raycastTarget = catches;
}

float OnboardingFade::alpha() const {
  const CanvasGroup* fade = group.get();
  return fade ? fade->alpha : 0.0f;
}

void OnboardingFade::update() {
  CanvasGroup* fade = group.get();
  if (fade == nullptr || direction_ == 0.0f) return;
  // A full fade takes 0.3 seconds, so a 0.03 second frame moves alpha by 0.1; the clamp lets the
  // end tests below be reached exactly.
  fade->alpha = std::clamp(fade->alpha + direction_ * Time::deltaTime() / kFadeSeconds, 0.0f, 1.0f);
  if (direction_ > 0.0f && fade->alpha >= 1.0f) direction_ = 0.0f;
  if (direction_ < 0.0f && fade->alpha <= 0.0f) {
    direction_ = 0.0f;
    gameObject()->setActive(false);
  }
}

}  // namespace carom
