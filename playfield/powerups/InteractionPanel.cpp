#include "playfield/powerups/InteractionPanel.h"

#include <string>
#include <utility>

#include "engine/logging/KDebug.h"
#include "foundation/clock/LocalizedTextLookup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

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

void InteractionPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &InteractionPanel::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelWillMoveOut, &InteractionPanel::panelWillMoveOut);
}

void InteractionPanel::panelWillMoveIn() {
  panelIsMovingOut = false;
  GameScreens::current().enableBottomButtons(false);
}

void InteractionPanel::panelWillMoveOut() {
  if (panelIsMovingOut) return;
  panelIsMovingOut = true;
  GameScreens::current().enableBottomButtons(true);
}

void InteractionPanel::setPanelContext(const std::any& context) {
  const auto* given = std::any_cast<InteractionPanelContext>(&context);
  if (given == nullptr || given->powerup == nullptr) {
    KDebug::LogError(
        "[InteractionPanel] InteractionPanel was shown without a valid context passed in. How did this happen? Maybe "
        "the panel was being reshown or something? Check the GIF");
    return;
  }
  context_ = *given;
  oneShot_ = true;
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
  if (!context_.interactionAction(blockAt(worldPoint))) return;
  context_.interactionAction = nullptr;
  context_.interactionCanceled = nullptr;
  oneShot_ = false;
}

BlockLayout* InteractionPanel::blockAt(Vector2 worldPoint) const {
  const RaycastHit2D hit = Physics2D::circleCast(worldPoint, kPickRadius, {0.0f, -1.0f}, kPickDistance, raycastMask);
  return hit ? hit.collider->gameObject()->getComponentInParent<BlockLayout>() : nullptr;
}

bool InteractionPanel::handleBackButton() {
  closePanelPressed();
  return true;
}

void InteractionPanel::closePanelPressed() {
  if (context_.interactionCanceled) context_.interactionCanceled();
}

}  // namespace carom
