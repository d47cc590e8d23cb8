#pragma once

#include "platform/core/Component.h"

namespace carom {

// Removes its object as soon as it exists and whenever it is shown again, unless this is a
// developer build with "showDebugButtons" on.
class DebugItem : public Component {
 protected:
  void awake() override { removeUnlessWanted(); }
  void onEnable() override { removeUnlessWanted(); }

 private:
  void removeUnlessWanted();
};

}  // namespace carom
