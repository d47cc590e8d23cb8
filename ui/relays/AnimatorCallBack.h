#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace carom {

// Runs one of its scene events, chosen by the index a clip passes.
class AnimatorCallBack : public Component {
 public:
  std::vector<std::function<void()>> triggerEvent;

  // An index outside the list is logged and ignored.
  void animatorCallBack(int index);

 protected:
  void awake() override;
};

}  // namespace carom
