#pragma once

#include "platform/core/Component.h"

namespace carom {

// Keeps its rectangle on the screen's safe area: anchors follow the safe area's share of the
// screen, offsets are zero. Belongs directly under a canvas root.
class SafeAreaFitter : public Component {
 protected:
  void awake() override { fit(); }
  void lateUpdate() override { fit(); }

 private:
  void fit();
};

}  // namespace carom
