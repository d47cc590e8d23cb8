#pragma once

namespace carom {

// Registers the recipes of the framework's own panels: "AreYouSure" (the yes-or-no question)
// and "PleaseWait" (the busy panel). Both are modal cards that slide up over what is on screen.
class DialogTemplates {
 public:
  static constexpr float kSlideSeconds = 0.35f;
  static void registerAll();
};

}  // namespace carom
