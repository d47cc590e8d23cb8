/*
 * Keeps an image on the graphic of the current ball pattern, drawing it when enabled and again on
 * each selection until disabled.
 */
#include "economy/crafting/panels/WumbleBallUIElement.h"

#include "economy/crafting/CraftingController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"

namespace carom {

void WumbleBallUIElement::onEnable() {
  // Draws before subscribing, because selections made while disabled were not heard.
  updateDisplay();
  selected_ = NotificationServer::instance().subscribe(gameObject(), CraftingController::kWumbleBallSelected,
                                                       NotificationServer::SimpleAction([this] { updateDisplay(); }));
}

void WumbleBallUIElement::onDisable() { selected_.reset(); }

void WumbleBallUIElement::updateDisplay() {
  if (!wumbleBall) wumbleBall = Ref<Image>(gameObject()->getComponent<Image>());
  Image* image = wumbleBall.get();
  if (image == nullptr) return;
  const CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr) {
    // Without a controller the image is blanked, so that no old ball stays on show.
    image->sprite = {};
    return;
  }
  image->sprite = isShowingHitWumbleGraphic ? crafting->currentWumbleHitSVG() : crafting->currentWumbleSVG();
}

}  // namespace carom
