#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class SimpleAnimator;
class Text;

// One "+" note floating up from collected treasure; back to the notes' pool when its float ends.
class LootNote : public Component {
 public:
  Ref<Text> theLabel;
  Ref<SimpleAnimator> myMover;

  void floatUp(const std::string& text);
};

}  // namespace carom
