/*
 * Passes the director's heads-up display calls on to the component that answers them. Calls that
 * need a display object look it up anew each time and keep no pointer between calls, so a null
 * result just skips the work. The others go straight to static functions of the bars, the pickup
 * notes and the clear message.
 */
#include "screens/hud/HudScreens.h"

#include "platform/core/Objects.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/LootPickupNotes.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "screens/hud/ScreenClearMessage.h"
#include "screens/hud/TopBar.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// Null both when there is no top bar and when the bar's objective reference is empty, so callers
// need a single test.
ObjectiveDisplay* objective() {
  TopBar* top = TopBar::bar();
  return top ? top->objectiveDisplay.get() : nullptr;
}

}  // namespace

void HudScreens::ballCountPop() {
  if (BallCountDisplay* balls = findObjectOfType<BallCountDisplay>()) balls->boingPop();
}

void HudScreens::showPickupNote(BlockTreasureType treasure, Vector3 at) { LootPickupNotes::showNote(treasure, at); }

void HudScreens::setLevelNumber(int number, const std::string& revision, const std::string& map) {
  TopBar* top = TopBar::bar();
  if (ScoreCountDisplay* score = top ? top->scoreCounter.get() : nullptr) score->setLevelNumber(number, revision, map);
}

void HudScreens::enableBottomButtons(bool enabled) { BottomBar::enableBottomButtons(enabled); }
void HudScreens::bottomButtonWasPressed() { BottomBar::bottomButtonWasPressed(); }
void HudScreens::showGameButtons(bool shown) { BottomBar::showGameButtons(shown); }
void HudScreens::setPauseInteractiveState(bool interactable) { TopBar::setPauseInteractiveState(interactable); }

// With a display, the completion is moved into it and belongs to it from then on. Without one it
// runs here at once, before this call returns, so a caller that waits for it still goes on; an
// empty completion is skipped.
void HudScreens::playObjectiveCompleteAnimation(Action complete) {
  if (ObjectiveDisplay* display = objective()) {
    display->playObjectiveCompleteAnimation(std::move(complete));
  } else if (complete) {
    complete();
  }
}

void HudScreens::resetCompletionAnimator() {
  if (ObjectiveDisplay* display = objective()) display->resetCompletionAnimator();
}

void HudScreens::setClearMessageColorWithKey(std::string_view colorKey) { ScreenClearMessage::setColorWithKey(colorKey); }

void HudScreens::showClearMessage(const std::string& message, const std::string& score) {
  ScreenClearMessage::showClearMessage(message, score);
}

void HudScreens::showRandomClearMessage(const std::string& extra, const std::string& score) {
  ScreenClearMessage::showRandomClearMessage(extra, score);
}

void HudScreens::cleanupClearMessage() { ScreenClearMessage::cleanup(); }

void HudScreens::moveMagnetIn(float delay) {
  if (BottomBar* bar = BottomBar::bar()) bar->moveMagnetIn(delay);
}
void HudScreens::moveMagnetOut(float delay) {
  if (BottomBar* bar = BottomBar::bar()) bar->moveMagnetOut(delay);
}
void HudScreens::moveGameButtonsIn(float delay) {
  if (BottomBar* bar = BottomBar::bar()) bar->moveGameButtonsIn(delay);
}
void HudScreens::moveGameButtonsOut(float delay) {
  if (BottomBar* bar = BottomBar::bar()) bar->moveGameButtonsOut(delay);
}

// The flag is turned round on its way to the animator: `away` true calls go(false), which runs the
// slide backwards and takes the holder out, and `away` false calls go(true), which brings it in.
void HudScreens::slideBottomBarHolder(bool away) {
  BottomBar* bar = BottomBar::bar();
  // The holder's slide runs forward into view.
  if (SimpleAnimator* holder = bar != nullptr ? bar->holderAnimator.get() : nullptr) holder->go(!away);
}

}  // namespace carom
