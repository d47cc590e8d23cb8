/*
 * Swaps a picture between two sprites according to the level it is shown for. Elements are driven
 * in two ways: a screen collects its own and updates them together for the level it shows, while a
 * gameplay element looks up the level being played whenever it is enabled. Both ways end in the
 * same choice of sprite.
 */
#include "meta/events/EventPaletteSwapUI.h"

#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void EventPaletteSwapUI::updateUIElement(const LevelMeta* level) {
  // The order matters: the level is dereferenced only once it is known to exist, and the events
  // question is asked only when there is a controller.
  updateUIElement(level != nullptr && EventsController::ifPresent() != nullptr &&
                  EventsController::isInsideSpecialEvent(*level));
}

void EventPaletteSwapUI::updateUIElement(bool isEventLevel) {
  if (Image* image = UIElement.get()) image->sprite = isEventLevel ? eventSVG : standardSVG;
}

EventPaletteSwapUI* EventPaletteSwapUI::addTo(Image& image, const std::string& standardArt, const std::string& eventArt) {
  // isGameplayElement stays false here, so the element changes only through the update calls
  // unless the caller sets the flag.
  auto* swap = image.gameObject()->addComponent<EventPaletteSwapUI>();
  swap->UIElement = Ref<Image>(&image);
  swap->standardSVG = PanelStyle::vectorSprite(standardArt);
  swap->eventSVG = PanelStyle::vectorSprite(eventArt);
  return swap;
}

std::vector<Ref<EventPaletteSwapUI>> EventPaletteSwapUI::collect(const GameObject& screen) {
  std::vector<Ref<EventPaletteSwapUI>> swaps;
  for (EventPaletteSwapUI* swap : screen.getComponentsInChildren<EventPaletteSwapUI>(true)) swaps.emplace_back(swap);
  return swaps;
}

void EventPaletteSwapUI::updateAll(const std::vector<Ref<EventPaletteSwapUI>>& swaps, const LevelMeta* level) {
  for (const Ref<EventPaletteSwapUI>& swap : swaps) {
    // A reference that no longer yields an element is skipped, so a collected list may be kept.
    if (EventPaletteSwapUI* element = swap.get()) element->updateUIElement(level);
  }
}

void EventPaletteSwapUI::onEnable() {
  if (!isGameplayElement) return;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelMeta* playing = director ? director->currentLevel() : nullptr;
  // Nothing to do while the level is the same one. On a first showing without a level both are
  // null, so the picture keeps the sprite it has.
  if (playing == storedLevel) return;
  updateUIElement(playing);
  storedLevel = playing;
}

}  // namespace carom
