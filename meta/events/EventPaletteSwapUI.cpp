#include "meta/events/EventPaletteSwapUI.h"

#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Image.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

void EventPaletteSwapUI::updateUIElement(const LevelMeta* level) {
  updateUIElement(level != nullptr && EventsController::ifPresent() != nullptr &&
                  EventsController::isInsideSpecialEvent(*level));
}

void EventPaletteSwapUI::updateUIElement(bool isEventLevel) {
  if (Image* image = UIElement.get()) image->sprite = isEventLevel ? eventSVG : standardSVG;
}

void EventPaletteSwapUI::onEnable() {
  if (!isGameplayElement) return;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelMeta* playing = director ? director->currentLevel() : nullptr;
  if (playing == storedLevel) return;
  updateUIElement(playing);
  storedLevel = playing;
}

}  // namespace carom
