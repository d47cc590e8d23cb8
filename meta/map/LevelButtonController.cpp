/*
 * Refreshes a map section's buttons and finds them by level: level buttons by their position in
 * the list, narrative and chest buttons by searching for their unlock level.
 */
#include "meta/map/LevelButtonController.h"

#include "meta/map/LevelButton.h"
#include "meta/map/NarrativeMapButton.h"

namespace carom {
namespace {

// Empty references are skipped, and of several buttons with the same unlock level the first in the
// list is returned.
NarrativeMapButton* firstAfter(const std::vector<Ref<NarrativeMapButton>>& list, int level) {
  for (const auto& entry : list) {
    if (NarrativeMapButton* button = entry.get(); button && button->unlockAfterLevel == level) return button;
  }
  return nullptr;
}

}  // namespace

void LevelButtonController::updateButtonDisplay() {
  for (const auto& button : buttons) {
    if (LevelButton* level = button.get()) level->updateDisplay();
  }
  for (const auto* list : {&narrativeButtons, &mapChestButtons}) {
    for (const auto& button : *list) {
      if (NarrativeMapButton* narrative = button.get()) narrative->updateDisplay();
    }
  }
}

LevelButton* LevelButtonController::buttonForLevel(int level) const {
  // The list must be in level order without gaps. With a start of 21, level 23 is at index 2,
  // while level 20 gives -1 and so nullptr.
  const int position = level - startLevelNumber;
  if (position < 0 || position >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<std::size_t>(position)].get();
}

NarrativeMapButton* LevelButtonController::buttonForNarrative(int level) const {
  if (NarrativeMapButton* chat = firstAfter(narrativeButtons, level)) return chat;
  return firstAfter(mapChestButtons, level);
}

}  // namespace carom
