#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;
struct LevelEditorProblem;

// One line of the builder's problem list: what is wrong and what to do about it.
class LevelEditorProblemDisplay : public Component {
 public:
  Ref<Text> error_;
  Ref<Text> solution;

  void reset(const LevelEditorProblem& theProblem);
};

}  // namespace carom
