/*
 * Polls the input each frame and emits the target button's click when actionFired() says so.
 * update() checks the button first, so a hidden, disabled or non-interactable one ignores its
 * action. actionFired() maps the enum to a named action of the manager's PlayerActions, and is
 * false while there is no manager or no actions.
 */
#include "ui/controller/ControllerActionButton.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {

void ControllerActionButton::update() {
  Button* button = ButtonToActivate.get();
  if (!button) {
    KDebug::LogError("[ControllerActionButton] No button assigned on controller action button script at " +
                         gameObject()->name(),
                     gameObject());
    return;
  }
  if (!button->isActiveAndEnabled() || !button->isInteractable()) return;
  if (actionFired()) button->onClick().emit();
}

bool ControllerActionButton::actionFired() const {
  const ControllerSupportManager* manager = ControllerSupportManager::instance();
  ControllerInput* actions = manager ? manager->PlayerActions : nullptr;
  if (!actions) return false;
  const auto pressed = [actions](const char* name) {
    const InputAction* action = actions->action(name);
    // A name without an action counts as not pressed.
    return action && action->wasPressedThisFrame();
  };
  switch (ActionToPressButtonOn) {
    case ControllerAction::AnyButton: {
      const InputSystem* keys = InputSystem::current();
      // Keys are asked for separately; without an InputSystem the controller's answer stands
      // alone.
      return actions->anyButtonPressedThisFrame() || (keys && keys->anyKey());
    }
    case ControllerAction::Fire:
    case ControllerAction::Magnet:
      // Magnet has no action of its own here: both cases answer to "Fire".
      return pressed("Fire");
    case ControllerAction::UseFreeze:
      return pressed("Use Freeze");
    case ControllerAction::UseCanOfBalls:
      return pressed("Use Can Of Balls");
    case ControllerAction::OpenSpecials:
      return pressed("Open Specials");
    case ControllerAction::UseBomb:
      // The manager cannot be null here, since actions came from it. The press is ignored while
      // the Apple TV remote is the active device.
      return pressed("Use Bomb") && !manager->IsActiveDeviceAppleTvRemote;
    case ControllerAction::Back:
      return pressed("Menu");
  }
  return false;
}

}  // namespace carom
