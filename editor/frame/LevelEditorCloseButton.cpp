/*
 * Shows or hides the editor's close button and closes the top panel on request.
 */
#include "editor/frame/LevelEditorCloseButton.h"

#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LevelEditorCloseButton::show(bool doShow) {
  // Without a close button object the call ends here, before instance() is asked for one.
  if (findObjectOfType<LevelEditorCloseButton>(true) == nullptr) return;
  if (LevelEditorCloseButton* button = instance()) {
    if (GameObject* object = button->closeButton.get()) object->setActive(doShow);
  }
}

void LevelEditorCloseButton::close() { MenuController::popUI(); }

}  // namespace carom
