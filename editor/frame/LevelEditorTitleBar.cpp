/*
 * Controls the editor's title bar and the stored switch for showing the editor button at load. The
 * static show does nothing when there is no title bar, and otherwise refreshes the switch label
 * along with the rest. The switch lives in the device preferences, so the label is always worked
 * out from the stored value.
 */
#include "editor/frame/LevelEditorTitleBar.h"

#include <string>

#include "editor/controller/LevelEditorController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {

void LevelEditorTitleBar::show(bool doShow, std::string_view content) {
  LevelEditorTitleBar* titleBar = findObjectOfType<LevelEditorTitleBar>(true) ? instance() : nullptr;
  if (titleBar == nullptr) return;
  if (GameObject* b = titleBar->bar.get()) b->setActive(doShow);
  if (Text* t = titleBar->title.get()) t->text = std::string(content);
  const LevelEditorController* editor = LevelEditorController::current();
  const bool embedded = editor != nullptr && editor->isEmbedded;
  // The way back needs both a visible bar and an editor embedded in the game.
  if (GameObject* back = titleBar->backToGameButton.get()) back->setActive(doShow && embedded);
  titleBar->updateShowAtLoad();
}

bool LevelEditorTitleBar::shouldShowEditorButtonAtLoad() {
  return Preferences::device().getInt(kShowAtLoadKey, 0) != 0;
}

void LevelEditorTitleBar::updateShowAtLoad() {
  LocalizedUIText* label = showAtLoadLabel.get();
  if (label == nullptr) return;
  label->key = shouldShowEditorButtonAtLoad() ? kEnabledKey : kDisabledKey;
  label->updateText();
}

void LevelEditorTitleBar::backToGameWasPressed() {
  if (LevelEditorController* controller = LevelEditorController::current()) controller->unloadEditor();
}

void LevelEditorTitleBar::toggleShowAtLoad() {
  Preferences& preferences = Preferences::device();
  // A missing value reads as 0, so the first press stores 1 and the next one stores 0.
  preferences.setInt(kShowAtLoadKey, preferences.getInt(kShowAtLoadKey, 0) <= 0 ? 1 : 0);
  updateShowAtLoad();
}

}  // namespace carom
