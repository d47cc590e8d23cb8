/*
 * Switches the parts of the top strip on and off and passes its button presses on to the menu,
 * level catalogue and bottom bar. The static calls find the live bar through bar() and return
 * quietly without one, while the pause calls go to the button held by the CloseButton and need no
 * bar. navIsShowing remembers which way the navigation was last sent, so repeated requests don't
 * restart its animation.
 */
#include "screens/hud/TopBar.h"

#include "economy/hearts/LifeDisplayBar.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/BottomBar.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/layout/ResolutionController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

TopBar* TopBar::bar() { return findObjectOfType<TopBar>() ? instance() : nullptr; }

void TopBar::awake() {
  SingletonComponent<TopBar>::awake();
  if (SimpleAnimator* nav = topNavAnimator.get()) nav->stopAndMoveToFront();
  // Must agree with the animator's front position set just above, or the first
  // showNavButtons(true) would be taken for a repeat and skipped.
  navIsShowing = false;
  // Only a build with the level editor in it offers the way there.
  if (GameObject* edit = editToolButton.get()) {
    edit->setActive(Preferences::device().getInt("LevelEditorShowEditButtonAtLoad", 0) != 0 &&
                    LevelController::hasEditTool());
  }
}

void TopBar::showPause(bool isVisible) {
  CloseButton* close = findObjectOfType<CloseButton>();
  GameObject* pause = close ? close->pauseButton.get() : nullptr;
  // On a wide screen the button stays off even when asked to show; showScore treats the game
  // backdrop the same way.
  if (pause) pause->setActive(isVisible && !ResolutionController::isWideScreen);
}

void TopBar::setPauseInteractiveState(bool interactable) {
  CloseButton* close = findObjectOfType<CloseButton>();
  GameObject* pause = close ? close->pauseButton.get() : nullptr;
  if (Button* button = pause ? pause->getComponent<Button>() : nullptr) button->interactable = interactable;
}

void TopBar::showBarBackdropMenu(bool isVisible) {
  TopBar* top = bar();
  if (GameObject* backdrop = top ? top->barBackdropMenu.get() : nullptr) backdrop->setActive(isVisible);
}

void TopBar::showNavButtons(bool isVisible) {
  TopBar* top = bar();
  if (top == nullptr) return;
  // Comes before the repeat check so that the hearts are refreshed even when the navigation itself
  // doesn't move.
  if (LifeDisplayBar* hearts = top->lifeBar.get()) hearts->updateLivesDisplay(0);
  if (top->navIsShowing == isVisible) return;
  top->navIsShowing = isVisible;
  if (SimpleAnimator* nav = top->topNavAnimator.get()) nav->go(isVisible);
}

void TopBar::showScore(bool isVisible) {
  TopBar* top = bar();
  if (top == nullptr) return;
  if (GameObject* panel = top->scorePanel.get()) panel->setActive(isVisible);
  if (GameObject* backdrop = top->barBackdropGame.get()) backdrop->setActive(isVisible && !ResolutionController::isWideScreen);
}

void TopBar::show(bool isVisible) {
  // A request made before the game has booted is dropped, not kept for later.
  if (PlaytimeOverseer::gameHasBooted()) showPause(isVisible);
}

void TopBar::optionsButtonWasPressed() { MenuController::showUI("OptionsMenu"); }

void TopBar::loadEditorToolWasPressed() {
  if (LevelController* catalogue = findObjectOfType<LevelController>()) catalogue->loadEditTool();
}

void TopBar::coinCounterCoinWasPressed() {
  if (BottomBar* bottom = BottomBar::bar()) bottom->shopButtonWasPressed();
}

}  // namespace carom
