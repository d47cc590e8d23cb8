#pragma once

#include "platform/core/Component.h"

namespace carom {

// Shows the shared close button whenever its panel moves in.
class CloseButtonPanelControl : public Component {
 protected:
  void awake() override;
};

}  // namespace carom
