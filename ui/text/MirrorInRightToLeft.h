#pragma once

#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Puts elements laid out left to right (a dialog's No and Yes) at their mirrored x while the
// language reads right to left, and back when it does not; follows language switches.
class MirrorInRightToLeft : public Component {
 public:
  // Elements at their left-to-right places; the places are read on the first update.
  std::vector<Ref<RectTransform>> elements;

  void apply();

 protected:
  void start() override;
  void onEnable() override;

 private:
  NotificationSubscription languageChanged_;
  std::vector<float> leftToRightX_;
};

}  // namespace carom
