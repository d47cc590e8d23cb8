#pragma once

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace carom {

// Drops clicks on the button of its object that come within debounceTime of the last accepted
// one (times since the scene was loaded, the first accepted click no earlier than debounceTime).
class ButtonDebouncer : public Component {
 public:
  float debounceTime = 0.5f;
  double lastClickedTime = 0.0;

 protected:
  void start() override;

 private:
  void clicked();
  Signal<> takenOver_;
};

}  // namespace carom
