#pragma once

#include <string>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class LocalizedUIDynamicText;

// A goal line of the interface: the text of a key with a count in its "<1>". Single instance; the
// text is hidden until the first goal is given.
class GoalDisplay : public SingletonComponent<GoalDisplay> {
 public:
  Ref<LocalizedUIDynamicText> label;

  void updateGoalDisplay(const std::string& goalKey, int count);
};

}  // namespace carom
