#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The continue screen's view of the level's objective: "current/total" and a filled bar.
class ContinueObjectiveDisplay : public Component {
 public:
  Ref<Text> countLabel;
  Ref<Image> fillBar;
  float fillAmount = 0.0f;

  // Reads the director's objective counts into the label and the target fill.
  void updateDisplay();
  void forceFillBarToFillAmount();
  std::string labelText() const;
};

}  // namespace carom
