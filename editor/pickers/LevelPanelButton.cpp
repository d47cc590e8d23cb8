/*
 * Shows a level file's name on its label and, when pressed, sends that name up the hierarchy, or
 * nothing while the name is empty.
 */
#include "editor/pickers/LevelPanelButton.h"

#include "platform/canvas/Text.h"

namespace carom {

void LevelPanelButton::setFileName(std::string_view theName) {
  fileName = std::string(theName);
  if (Text* text = label.get()) text->text = fileName;
}

void LevelPanelButton::buttonWasPressed() {
  if (!fileName.empty()) sendMessageUpwards(kWasPressed, std::any(fileName), SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
