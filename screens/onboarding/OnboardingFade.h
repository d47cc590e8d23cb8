#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class CanvasGroup;
class Image;

// The full-screen fade that carries the "try it" button: it fades in, or fades out and hides
// itself; its image can catch the touches behind it. Stepped on game time.
class OnboardingFade : public Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  Ref<CanvasGroup> group;
  Ref<Image> blocker;

  void snapToStart();
  void playForward();
  // Hides the fade once it has faded out.
  void playReverse();
  void catchTouches(bool catches);
  float alpha() const;

 protected:
  void update() override;

 private:
  float direction_ = 0.0f;
};

}  // namespace carom
