#include "playfield/powerups/InteractionPanel.h"

#include <string>
#include <utility>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "playfield/blocks/BlockLayout.h"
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
  MenuController::showUI("InteractionPanel", InteractionPanelContext{powerup, isFirstTimeShowing,
                                                                     std::move(interactionAction),
                                                                     std::move(interactionCanceled)});
}

void InteractionPanel::hideInteractionPanel() {
  if (MenuController::panelIsShowing("InteractionPanel")) MenuController::popUI();
}

void InteractionPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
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
