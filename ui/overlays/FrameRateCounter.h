#pragma once

#include "platform/core/Component.h"

namespace carom {

class Text;

// Shows the frames drawn per second in its label, averaged over half a second of real time so the
// figure stays readable. Built inactive in the interface; the panel stack turns it on when the
// configuration asks for it ("enableFpsCounter").
class FrameRateCounter : public Component {
 public:
  static constexpr float kSampleSeconds = 0.5f;

  Text* label = nullptr;

 protected:
  void onEnable() override;
  void update() override;

 private:
  int frames_ = 0;
  float elapsed_ = 0.0f;
};

}  // namespace carom
