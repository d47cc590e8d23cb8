#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The player's stars over all main-map levels, plain digits, read when it starts.
class TotalStarCountDisplay : public Component {
 public:
  Ref<Text> starCountText;

  void updateStarCount();

 protected:
  void start() override;
};

}  // namespace carom
