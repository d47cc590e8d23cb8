/*
 * Applies a panel's close button and title settings to the shared editor frame each time the panel
 * is about to move in or show again.
 */
#include "editor/frame/LevelEditorButtonTwiddler.h"

#include "editor/frame/LevelEditorCloseButton.h"
#include "editor/frame/LevelEditorTitleBar.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void LevelEditorButtonTwiddler::awake() {
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorButtonTwiddler::applyFrame);
  addMessageHandler(PanelMessages::panelWillReShow, &LevelEditorButtonTwiddler::applyFrame);
}

void LevelEditorButtonTwiddler::applyFrame() {
  LevelEditorCloseButton::show(showClose);
  if (title.empty()) {
    LevelEditorTitleBar::show(false, "");
  } else {
    // A title with no text under its key is shown as it stands.
    LevelEditorTitleBar::show(true, LocalizationController::stringForKey(title).value_or(title));
  }
}

}  // namespace carom
