#pragma once

#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// A list entry that scrolls its list when keys or a controller select it near the top or the
// bottom of the screen, so the selected entry stays in view.
class ControllerSelectableInScroll : public Component {
 public:
  float PercentMinFromTop = 0.1f;
  float PercentMinFromBottom = 0.1f;

  bool isBootstrapped() const { return bootstrapped_; }
  // Scrolls for the entry's place on screen now (as when it becomes selected).
  void scrollIntoView();

 protected:
  void update() override;

 private:
  bool bootstrap();

  bool bootstrapped_ = false;
  bool wasSelected_ = false;
  Ref<CanvasScaler> scaler_;
  Ref<RectTransform> content_;
  Ref<RectTransform> rect_;
};

}  // namespace carom
