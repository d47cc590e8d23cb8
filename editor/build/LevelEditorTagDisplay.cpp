/*
 * Gathers coloured tags into one string and copies the whole of it to the label after each
 * addition. Tags pile up until reset, so a new level's tags need a reset first.
 */
#include "editor/build/LevelEditorTagDisplay.h"

#include "platform/canvas/Text.h"

namespace carom {

void LevelEditorTagDisplay::reset() {
  tagString.clear();
  tagString.reserve(50);
  if (Text* label = tagLabel.get()) label->text.clear();
}

void LevelEditorTagDisplay::addTags(const std::vector<std::string>& tags) {
  for (const std::string& tag : tags) addTag(tag);
}

void LevelEditorTagDisplay::addTag(const std::string& tag) {
  if (!tagString.empty()) tagString += ' ';
  tagString += "<color=" + colorStringForTag(tag) + ">#" + tag + "</color>";
  if (Text* label = tagLabel.get()) label->text = tagString;
}

}  // namespace carom
