#pragma once

#include "platform/core/Component.h"

namespace carom {

// Scene buttons that leave a screen: back to the main group, or a press of the shared close button.
class MenuGoBack : public Component {
 public:
  void goBackWasPressed();
  void goBackNoAd();
  void closeButtonWasPressed();
};

}  // namespace carom
