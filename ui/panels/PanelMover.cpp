/*
 * Runs a panel through its states: a move in or out first sets the moving state, then broadcasts
 * the will message, starts the tween and leaves the rest to a finish method called when the tween
 * completes. Without a tween the finish method runs within the same call. A request that finds the
 * panel already there or on its way starts no second move but still runs its completion. The
 * parking methods place the panel directly and start no tween.
 */
#include "ui/panels/PanelMover.h"

#include <utility>

#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

const std::string& PanelMover::panelKey() {
  if (!keyTaken_) {
    keyTaken_ = true;
    myPanelKey_ = AsciiCase::toLower(gameObject()->name());
  }
  return myPanelKey_;
}

bool PanelMover::isShowing() const {
  return panelState_ == PanelMoverState::onscreen || panelState_ == PanelMoverState::movingOnscreen;
}

bool PanelMover::panelIsMoving() const {
  return panelState_ == PanelMoverState::movingOffscreen || panelState_ == PanelMoverState::movingOnscreen;
}

void PanelMover::bootstrap() {
  if (panelHasBooted_) return;
  canvasGroup_ = Ref<CanvasGroup>(getComponent<CanvasGroup>());
  if (CanvasGroup* group = canvasGroup_.get()) {
    group->alpha = 1.0f;
    gameObject()->setActive(true);
  }
  // Stating onscreen makes park() act whatever the state was before; from offscreen it would
  // return without hiding the object.
  panelState_ = PanelMoverState::onscreen;
  park();
  panelHasBooted_ = true;
}

void PanelMover::movePanelIn(Completion completion) {
  // A panel still sliding in counts as showing, so a second request completes at once, before the
  // slide has ended.
  if (isShowing()) {
    broadcast(PanelMessages::panelAlreadyIn);
    if (completion) completion();
    return;
  }
  panelState_ = PanelMoverState::movingOnscreen;
  stopAllRoutines();
  transform()->setAsLastSibling();
  // The object has to be active before the broadcasts below, because messages do not run on a
  // hidden panel.
  gameObject()->setActive(true);
  // Undoes what movePanelOut() set; otherwise a panel shown again would let taps through.
  if (CanvasGroup* group = getComponent<CanvasGroup>()) group->blocksRaycasts = true;
  // The context goes out ahead of panelWillMoveIn so that components can use it when they prepare.
  sendContext();
  broadcast(PanelMessages::panelWillMoveIn);
  SimpleAnimator* tween = panelMover.get();
  if (!tween) {
    finishMoveIn(completion);
    return;
  }
  // The tween may outlive the panel; the Ref then gives null and the completion is dropped.
  const Ref<PanelMover> self(this);
  tween->goForward([self, completion = std::move(completion)] {
    if (PanelMover* panel = self.get()) panel->finishMoveIn(completion);
  });
}

void PanelMover::finishMoveIn(const Completion& completion) {
  panelState_ = PanelMoverState::onscreen;
  broadcast(PanelMessages::panelDidMoveIn);
  if (completion) completion();
}

void PanelMover::movePanelOut(Completion completion) {
  if (panelState_ == PanelMoverState::offscreen || panelState_ == PanelMoverState::movingOffscreen) {
    if (completion) completion();
    return;
  }
  panelState_ = PanelMoverState::movingOffscreen;
  if (!gameObject()->activeInHierarchy()) {
    // No tween or message can run on a hidden panel; finish now so whoever waits (the panel below
    // that the stack re-shows) is not left waiting for ever.
    if (completion) completion();
    panelState_ = PanelMoverState::offscreen;
    panelContext.reset();
    return;
  }
  stopAllRoutines();
  // A leaving panel is still drawn as it slides away; taps go to what it uncovers.
  CanvasGroup* group = getComponent<CanvasGroup>();
  if (group == nullptr) group = gameObject()->addComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  broadcast(PanelMessages::panelWillMoveOut);
  SimpleAnimator* tween = panelMover.get();
  if (!tween) {
    finishMoveOut(completion);
    return;
  }
  const Ref<PanelMover> self(this);
  tween->restartAnimation(false, [self, completion = std::move(completion)] {
    if (PanelMover* panel = self.get()) panel->finishMoveOut(completion);
  });
}

void PanelMover::finishMoveOut(const Completion& completion) {
  // The completion may also destroy the panel, so the Ref is tested before any member is read.
  const Ref<PanelMover> self(this);
  if (completion) completion();
  // The completion may have moved this panel in again (the main group shown after the last pop);
  // then the move-out is over and the panel stays.
  if (!self || panelState_ != PanelMoverState::movingOffscreen) return;
  // Sent while the object is still active and the context still set; both are undone just below.
  broadcast(PanelMessages::panelDidMoveOut);
  panelState_ = PanelMoverState::offscreen;
  gameObject()->setActive(false);
  panelContext.reset();
}

void PanelMover::reShow() { broadcast(PanelMessages::panelWillReShow); }

void PanelMover::park() {
  if (panelState_ != PanelMoverState::onscreen && panelState_ != PanelMoverState::movingOnscreen &&
      panelState_ != PanelMoverState::unknown) {
    return;
  }
  if (SimpleAnimator* tween = panelMover.get()) tween->moveToFront();
  gameObject()->setActive(false);
  panelState_ = PanelMoverState::offscreen;
}

void PanelMover::forcePark() {
  // Overrides the state so that an offscreen or leaving panel also passes the check in park().
  panelState_ = PanelMoverState::onscreen;
  park();
}

// Shows the panel where it stands, with the messages of a move in but no tween and no completion.
void PanelMover::unpark() {
  gameObject()->setActive(true);
  sendContext();
  broadcast(PanelMessages::panelWillMoveIn);
  panelState_ = PanelMoverState::onscreen;
  broadcast(PanelMessages::panelDidMoveIn);
}

void PanelMover::setVisible(bool visible) { gameObject()->setActive(visible); }

void PanelMover::panelBackgroundWasTapped() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

void PanelMover::sendContext() {
  if (panelContext.has_value()) broadcast(PanelMessages::setPanelContext, panelContext);
}

void PanelMover::broadcast(const char* message, const std::any& argument) {
  gameObject()->broadcastMessage(message, argument, SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
