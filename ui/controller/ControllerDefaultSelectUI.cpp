/*
 * Restores the selection frame by frame while the panel is in place and the last input was neither
 * touch nor mouse. keepSelection() prefers what is selected now, then the last selection, then the
 * default, then optionally the close button. lastSelectedObject carries the choice from one frame
 * to the next.
 */
#include "ui/controller/ControllerDefaultSelectUI.h"

#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

// Asks only whether the object is active; a Selectable that is not interactable still counts.
bool isActive(const Selectable* selectable) { return selectable && selectable->gameObject()->activeInHierarchy(); }

}  // namespace

void ControllerDefaultSelectUI::panelDidMoveIn() {
  // Drops whatever was selected before the panel arrived. lastSelectedObject is kept, so a panel
  // that returns can resume where it was.
  if (InputSystem* input = InputSystem::current()) input->setSelectedGameObject(nullptr);
  checking_ = true;
}

void ControllerDefaultSelectUI::update() {
  if (checking_) keepSelection();
}

void ControllerDefaultSelectUI::keepSelection() {
  InputSystem* input = InputSystem::current();
  if (!input) return;
  const ControllerSupportManager* manager = ControllerSupportManager::instance();
  if (!manager || manager->LastInputTypeIsTouchOrMouse()) {
    if (input->currentSelectedGameObject()) input->setSelectedGameObject(nullptr);
    return;
  }
  GameObject* selected = input->currentSelectedGameObject();
  if (selected && selected->activeInHierarchy()) {
    lastSelectedObject = Ref<Selectable>(selected->getComponent<Selectable>());
    return;
  }
  if (lastSelectedObject) {
    if (isActive(lastSelectedObject.get())) {
      input->setSelectedGameObject(lastSelectedObject->gameObject());
      return;
    }
    // The remembered object is no longer active: forget it and go on to the default in the same
    // call.
    input->setSelectedGameObject(nullptr);
    lastSelectedObject = Ref<Selectable>();
  }
  if (isActive(DefaultSelectedObject.get())) {
    input->setSelectedGameObject(DefaultSelectedObject->gameObject());
    lastSelectedObject = DefaultSelectedObject;
  } else if (FallBackToCloseButton) {
    // Found by name alone. When there is no such active button, nothing is selected and the next
    // frame tries again.
    GameObject* close = GameObject::find("CloseButton");
    Button* button = close && close->activeInHierarchy() ? close->getComponent<Button>() : nullptr;
    if (button) {
      input->setSelectedGameObject(close);
      lastSelectedObject = Ref<Selectable>(button);
    }
  }
}

}  // namespace carom
