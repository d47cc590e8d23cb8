/*
 * Shows, orders and answers the shared buttons. The static calls look up the single instance and
 * do nothing, or answer false, without it. A press that passes the wait check goes to the
 * installed handler, or else to the panel stack in MenuController. The back key takes the same
 * path as a tap, through canHandleBackButton.
 */
#include "ui/panels/CloseButton.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/audio/SoundController.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {

// The pause button is hidden for either value of visible; the reordering also runs when the close
// button is being hidden.
void CloseButton::show(bool visible) {
  CloseButton* instance = CloseButton::instance();
  if (!instance) return;
  if (GameObject* button = instance->closeButton.get()) button->setActive(visible);
  shiftPositionInHierarchy();
  if (GameObject* pause = instance->pauseButton.get()) pause->setActive(false);
}

void CloseButton::shiftPositionInHierarchy() {
  CloseButton* instance = CloseButton::instance();
  GameObject* button = instance ? instance->closeButton.get() : nullptr;
  if (!button) return;
  // With nothing above the CloseButton's object the button stays under its own parent.
  if (Transform* parent = instance->transform()->parent()) button->transform()->setParent(parent, false);
  MenuController* menu = MenuController::instance();
  const PanelMover* pleaseWait = menu ? menu->panelWithName(PleaseWaitPanel::kPanelName) : nullptr;
  if (pleaseWait && pleaseWait->transform()->parent() == button->transform()->parent()) {
    button->transform()->setSiblingIndex(pleaseWait->transform()->siblingIndex() - 1);
  } else {
    button->transform()->setAsLastSibling();
  }
}

void CloseButton::closeButtonWasPressed() {
  const double now = Time::time();
  // A press exactly at the limit is still dropped: with a wait of 0.5 and the last accepted press
  // at 10.0, one at 10.5 is refused and one at 10.6 passes. A refused press leaves the stored time
  // alone, so repeated tapping does not extend the wait.
  if (now <= timeSinceCloseButtonLastPressed + timeToWaitBeforeAllowingCloseButton) {
    KDebug::LogRed("CloseButton prevented from functioning. Time since it was last pressed: " +
                       std::to_string(timeSinceCloseButtonLastPressed) + ", current time: " + std::to_string(now),
                   gameObject());
    return;
  }
  timeSinceCloseButtonLastPressed = now;
  SoundController::playSoundEvent("UI_Button_Press_Close");
  if (!closeButtonHandler) {
    MenuController::popUI();
    return;
  }
  KDebug::LogGreen("HANDLING THE CLOSE WITH A HANLDER!", gameObject());
  // Cleared first: a handler may install the next one.
  std::function<void()> handler = std::move(closeButtonHandler);
  closeButtonHandler = nullptr;
  handler();
}

bool CloseButton::canHandleBackButton() {
  CloseButton* instance = CloseButton::instance();
  const GameObject* button = instance ? instance->closeButton.get() : nullptr;
  if (!button || !button->activeInHierarchy()) return false;
  // The answer is true even when the wait check drops the press, so the caller does not pass the
  // same back press on to another action.
  instance->closeButtonWasPressed();
  return true;
}

bool CloseButton::canHandlePauseButton() {
  CloseButton* instance = CloseButton::instance();
  const GameObject* button = instance ? instance->pauseButton.get() : nullptr;
  if (!button || !button->activeInHierarchy()) return false;
  instance->pauseWasPressed();
  return true;
}

void CloseButton::pauseWasPressed() {
  // The wait check in closeButtonWasPressed reads the scaled clock, so the scale is back at 1
  // before the pause panel opens.
  Time::setTimeScale(1.0f);
  MenuController::showUI("pausePanel");
}

void CloseButton::goBackWasPressed() { MenuController::popUI(); }

void CloseButton::goBackNoAd() { MenuController::clearToMain(); }

GameObject* CloseButton::closeButtonCopy(Transform* parent) const { return copyOf(closeButton.get(), parent); }

GameObject* CloseButton::backButtonCopy(Transform* parent) const { return copyOf(backButton.get(), parent); }

GameObject* CloseButton::copyOf(const GameObject* source, Transform* parent) const {
  const GameObject* close = closeButton.get();
  // The close button is needed even when the source is the back arrow, because the copy takes the
  // close button's name.
  if (!close || !source) return nullptr;
  GameObject* copy = instantiate(*source, parent);
  if (!copy) return nullptr;
  copy->setName(close->name());
  copy->transform()->setLocalPosition(source->transform()->localPosition());
  return copy;
}

}  // namespace carom
