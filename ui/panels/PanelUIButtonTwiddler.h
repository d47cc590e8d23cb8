#pragma once

#include "platform/core/Component.h"

namespace carom {

// Sets the shared buttons for its panel whenever the panel moves in or is shown again, so a
// button another panel turned on in between is set back.
class PanelUIButtonTwiddler : public Component {
 public:
  bool showClose = false;

 protected:
  void awake() override;

 private:
  void apply();
};

}  // namespace carom
