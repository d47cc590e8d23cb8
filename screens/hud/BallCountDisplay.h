#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BallLauncher;
class Image;
class SimpleAnimator;
class Text;

// The balls the player has to throw, polled from the character's launcher every frame and written
// only when it changes; one ball without a launcher.
class BallCountDisplay : public Component {
 public:
  Ref<Text> label;
  Ref<Image> ballIcon;
  Ref<SimpleAnimator> popper;
  int lastBallCount = 1;

  // The pop played when a ball is won.
  void boingPop();

 protected:
  void onEnable() override;
  void update() override;

 private:
  void write(int count);

  Ref<BallLauncher> characterLauncher_;
};

}  // namespace carom
