#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace carom {

// The tween that darkens the backdrop while the doc block visits: forward darkens, reverse lightens.
class BackdropDarkening : public Component {
 public:
  virtual void goForward() = 0;
  // Calls finished once the reverse run has ended.
  virtual void goReverse(std::function<void()> finished) = 0;
  virtual void stopAndMoveToFront() = 0;
};

}  // namespace carom
