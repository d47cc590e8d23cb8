#include "screens/hud/GoalDisplay.h"

#include "platform/core/GameObject.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {

void GoalDisplay::updateGoalDisplay(const std::string& goalKey, int count) {
  LocalizedUIDynamicText* text = label.get();
  if (text == nullptr) return;
  text->key = goalKey;
  text->updateReplacements(std::to_string(count), "", "");
  // Kept off until its first key, so it never shows the lookup's miss of an empty one.
  text->gameObject()->setActive(true);
}

}  // namespace carom
