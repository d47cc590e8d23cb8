/*
 * Runs the panel that waits for the player to pick a block or cancel. The context brings the
 * powerup and two callbacks; a tap or the controller's fire action becomes a world point, the
 * block found there is offered to the pick callback, and an accepted pick drops both callbacks. A
 * one-shot flag, armed when the context is set and again once the panel has moved in, gates
 * picking and the controller reticle. The reticle is driven from the frame update and shows while
 * the last input came from a controller.
 */
#include "playfield/powerups/InteractionPanel.h"

#include <string>
#include <utility>

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

// When the controller or the powerup is not found, the panel does not open and neither callback is
// called.
void InteractionPanel::showInteractionPanel(std::string_view powerupId, bool isFirstTimeShowing,
                                            std::function<bool(BlockLayout*)> interactionAction,
                                            std::function<void()> interactionCanceled) {
  PowerupController* controller = PowerupController::instance();
  PowerupMeta* powerup = controller ? controller->getPowerup(powerupId) : nullptr;
  if (powerup == nullptr) return;
  MenuController::showUI(kPanelName, InteractionPanelContext{powerup, isFirstTimeShowing,
                                                                     std::move(interactionAction),
                                                                     std::move(interactionCanceled)});
}

void InteractionPanel::hideInteractionPanel() {
  if (MenuController::panelIsShowing(kPanelName)) MenuController::popUI();
}

void InteractionPanel::panelWillMoveIn() {
  panelIsMovingOut = false;
  GameScreens::current().enableBottomButtons(false);
}

void InteractionPanel::panelDidMoveIn() {
  oneShot_ = true;
  if (!lastInputIsTouchOrMouse()) showReticle();
}

void InteractionPanel::panelWillMoveOut() {
  // The flag lets the buttons be switched back on once per showing. It starts out true, so moving
  // out before the first move in does nothing either.
  if (panelIsMovingOut) return;
  panelIsMovingOut = true;
  GameScreens::current().enableBottomButtons(true);
  hideReticle();
}

void InteractionPanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null for an empty or foreign payload instead of throwing;
  // the panel then logs the error and keeps its previous context.
  const auto* given = std::any_cast<InteractionPanelContext>(&context);
  if (given == nullptr || given->powerup == nullptr) {
    KDebug::LogError(
        "[InteractionPanel] InteractionPanel was shown without a valid context passed in. How did this happen? Maybe "
        "the panel was being reshown or something? Check the GIF");
    return;
  }
  context_ = *given;
  oneShot_ = true;
  // Without a pick action the full-screen graphic stays out of raycasts, so it does not catch the
  // taps the player aims with.
  if (Image* graphic = interactionGraphicForRaycasts.get()) graphic->raycastTarget = catchesTaps();
  if (Image* icon = powerupIcon.get(); icon && context_.powerup->useInstructionsSvg)
    icon->sprite = *context_.powerup->useInstructionsSvg;
  if (Text* instructions = useInstructionsText.get())
    instructions->text = LocalizedTextLookup::stringForKey(context_.powerup->useInstructionsLocId);
  if (GameObject* close = closeButton.get()) close->setActive(!context_.isFirstTimeShowing);
}

void InteractionPanel::interactionAtPoint(Vector2 screenPoint) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const Vector3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  interactionAtWorldPoint({world.x, world.y});
}

void InteractionPanel::interactionAtWorldPoint(Vector2 worldPoint) {
  if (!oneShot_ || !context_.interactionAction) return;
  // The block may be null when nothing lies under the point, so the callback has to cope with
  // that. If it returns false everything stays armed and the player can try another spot.
  if (!context_.interactionAction(blockAt(worldPoint))) return;
  context_.interactionAction = nullptr;
  // The cancel goes together with the pick, so pressing close after an accepted pick no longer
  // cancels anything.
  context_.interactionCanceled = nullptr;
  oneShot_ = false;
  hideReticle();
}

BlockLayout* InteractionPanel::blockAt(Vector2 worldPoint) const {
  // The circle makes picking forgiving: a point that misses a collider by less than 0.5 still
  // finds it. The layout is looked up through the parents because the collider may sit on a child
  // object.
  const RaycastHit2D hit = Physics2D::circleCast(worldPoint, kPickRadius, {0.0f, -1.0f}, kPickDistance, raycastMask);
  return hit ? hit.collider->gameObject()->getComponentInParent<BlockLayout>() : nullptr;
}

bool InteractionPanel::lastInputIsTouchOrMouse() {
  const ControllerSupportManager* support = ControllerSupportManager::instance();
  // With no support manager the input counts as touch, which keeps the reticle hidden.
  return support == nullptr || support->LastInputTypeIsTouchOrMouse();
}

void InteractionPanel::update() {
  if (!oneShot_ || panelIsMovingOut || lastInputIsTouchOrMouse()) return;
  ControllerSystem* controllers = ControllerSystem::current();
  if (controllers == nullptr) return;
  // The player may pick up the controller while the panel is already open, so the reticle is
  // brought up here too. It can fail to appear, hence the second check.
  if (shownReticle() == nullptr) showReticle();
  if (shownReticle() == nullptr) return;
  const double now = Time::unscaledTime();
  // A held stick steps at most once per delay, about six cells a second at 0.15. The last move
  // time starts at minus infinity, so the first push acts at once, and unscaled time keeps the
  // pace independent of the game's time scale.
  if (now - lastControllerMoveTime_ >= delayBetweenControllerMoves) {
    const TwoAxisAction* stick = controllers->input().twoAxis("Navigate");
    // The wait starts over only when the cell changed; leaning against the edge does not use it
    // up.
    if (stick != nullptr && reticle_.step({stick->x(), stick->y()}, kControllerDeadzone)) {
      placeReticle();
      lastControllerMoveTime_ = now;
    }
  }
  // Firing is checked outside the step delay, so the player can pick in the same frame the reticle
  // moved.
  if (controllers->wasPressedThisFrame("Fire")) {
    const Vector3 at = reticle_.worldPosition();
    interactionAtWorldPoint({at.x, at.y});
  }
}

GameObject* InteractionPanel::shownReticle() const {
  GameObject* shown = reticleInstance_.get();
  return shown != nullptr && shown->activeSelf() ? shown : nullptr;
}

void InteractionPanel::showReticle() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  if (board == nullptr) return;
  if (reticleInstance_.get() == nullptr) {
    if (controllerTargetReticleTemplate.empty() || !Templates::contains(controllerTargetReticleTemplate)) {
      // The frame update keeps retrying while no reticle shows, so this flag holds the error to
      // one log entry.
      if (!reticleMissingLogged_)
        KDebug::LogError("[InteractionPanel] controllerTargetReticleTemplate is missing; no controller reticle");
      reticleMissingLogged_ = true;
      return;
    }
    reticleInstance_ = Ref<GameObject>(instantiate(controllerTargetReticleTemplate, board->zeroPosition, 0.0f));
    if (reticleInstance_.get() == nullptr) return;
  }
  // The object is reused between showings, but the aim goes back to the start cell and the board
  // is read afresh, as the level may have changed.
  reticle_.reset({board->zeroPosition, board->blockSize, board->columnCount, board->rowsInPlayfield});
  reticleInstance_.get()->setActive(true);
  placeReticle();
}

void InteractionPanel::hideReticle() {
  if (GameObject* shown = reticleInstance_.get()) shown->setActive(false);
}

void InteractionPanel::placeReticle() {
  if (GameObject* shown = reticleInstance_.get()) shown->transform()->setPosition(reticle_.worldPosition());
}

bool InteractionPanel::handleBackButton() {
  closePanelPressed();
  // The back key counts as handled even when there is no cancel left to run.
  return true;
}

void InteractionPanel::closePanelPressed() {
  // Nothing here closes the panel; that is left to the callback.
  if (context_.interactionCanceled) context_.interactionCanceled();
}

}  // namespace carom
