/*
 * Shows today's timed event with its picture, title and play button. CalendarPanel calls
 * updateDisplay with the item of the day; the event found for it is kept in eventItem, and a later
 * press on the play button loads that one. An item that is no event hides the whole display.
 */
#include "meta/calendar/CalendarTimedEventDisplay.h"

#include "engine/logging/KDebug.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/panels/CloseButton.h"

namespace carom {

void CalendarTimedEventDisplay::deactivate() {
  gameObject()->setActive(false);
  if (Button* play = timedEventPlayButton.get()) play->gameObject()->setActive(false);
}

void CalendarTimedEventDisplay::updateDisplay(const CalendarEventItemMeta* item, DateTime today) {
  // Daily events are shown here too, although the grid draws their cells as offer days.
  if (!item || (item->eventItemType != CalendarEventItemType::eventTimed &&
                item->eventItemType != CalendarEventItemType::eventDaily)) {
    deactivate();
    return;
  }
  gameObject()->setActive(true);
  EventsController* events = EventsController::ifPresent();
  const std::shared_ptr<TimedEventMeta> event = events ? events->timedEventMetaWithId(item->itemTypeId) : nullptr;
  if (!event) {
    KDebug::LogError("[CalendarTimedEventDisplay] null event / event id given to the UI display for calendar item " +
                     item->itemId);
    return;
  }
  // Picture and title are set again only for a new event, compared by pointer. The play button is
  // decided on each call that finds an event, because the date and the completion can change while
  // the event stays the same.
  if (event != eventItem) {
    eventItem = event;
    if (Image* preview = eventPreviewImage.get()) {
      const EventImages::Image* image = events->eventPreviewImageForEvent(event.get());
      preview->sprite = image ? image->sprite : Sprite{};
      preview->gameObject()->setActive(!preview->sprite.empty());
    }
    if (Text* title = eventTitle.get()) title->text = event->localizedHeader();
  }
  // Only map events are opened from here; the others are played from the events list.
  const bool playable = event->eventType == TimedEventType::map && !event->playerCompletedEvent &&
                        event->startDateUTC <= today && today <= event->endDateUTC;
  if (Button* play = timedEventPlayButton.get()) play->gameObject()->setActive(playable);
}

void CalendarTimedEventDisplay::playEventButtonPressed() {
  EventsController* events = EventsController::ifPresent();
  if (!eventItem || !events) return;
  // The handler belongs to the calendar panel. It is cleared before the map is loaded, and
  // updateCalendar sets it again when the panel is next shown.
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  if (eventItem->eventType == TimedEventType::map) events->loadMapEvent(eventItem->eventId, true);
}

}  // namespace carom
