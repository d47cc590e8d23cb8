#pragma once

#include "platform/core/Component.h"

namespace carom {

// A scene button that closes every panel back to the main group and says so with
// "CloseButtonWasPressed".
class MenuCloseToMain : public Component {
 public:
  void closeWasPressed();
};

}  // namespace carom
