/*
 * Decides whether a named event still deserves a pop-up, and fills that pop-up in. The event found
 * by id travels to the panel as its context, so setPanelContext has to store it before
 * panelWillMoveIn draws from it. Texts come from the event itself and pictures from the events
 * controller; a widget that is absent is skipped without stopping the rest.
 */
#include "meta/events/EventCalloutPanel.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

void EventCalloutPanel::showEventCallout() {
  forceShowEventCallout(EnvironmentController::instance().stringForKey("event id to callout", ""));
}

void EventCalloutPanel::forceShowEventCallout(const std::string& calloutId) {
  const EventsController* events = EventsController::ifPresent();
  if (events == nullptr) return;
  const DateTime now = TrustedTimeSource::current().UtcTime();
  // Calendars, the other kind a callout may name, come with their own screens.
  const std::shared_ptr<TimedEventMeta> event = events->timedEventMetaWithId(calloutId);
  // An id without an event shows nothing, and so does a completed event. Only an end earlier than
  // now counts as over, so an event ending at this very moment still shows.
  if (event && !event->playerCompletedEvent && !(event->endDateUTC < now)) MenuController::showUI(kPanelName, event);
}

void EventCalloutPanel::setPanelContext(const std::any& context) {
  // The cast matches the exact type: a raw pointer or a shared pointer to const leaves the
  // previous event in place.
  if (const auto* event = std::any_cast<std::shared_ptr<TimedEventMeta>>(&context)) eventItem = *event;
}

void EventCalloutPanel::panelWillMoveIn() {
  TimedEventMeta* event = eventItem.get();
  if (event == nullptr) return;
  // Told before any drawing, so it happens even when there is no events controller to supply the
  // pictures.
  event->availableNowCalloutSeen();
  draw(event->localizedHeader(), event->localizedInfo(), eventsIcon);
  const EventsController* events = EventsController::ifPresent();
  if (events == nullptr) return;
  // Without a picture the widget keeps the sprite it already has.
  const auto apply = [](const Ref<Image>& target, const EventImages::Image* image) {
    if (Image* shown = target.get(); shown && image) shown->sprite = image->sprite;
  };
  apply(headerImage, events->getCalloutImage(*event, "header"));
  apply(leftDecorationImage, events->getCalloutImage(*event, "decoration_left"));
  apply(rightDecorationImage, events->getCalloutImage(*event, "decoration_right"));
  // Only a missing preview is logged here; the header and the decorations may be absent silently.
  if (const EventImages::Image* preview = events->eventPreviewImageForEvent(event)) {
    apply(eventPreviewImage, preview);
  } else {
    KDebug::LogError("[EventCalloutPanel] Could not find preview image for " + event->eventId + "!");
  }
}

void EventCalloutPanel::draw(const std::string& name, const std::string& description, const Sprite& icon) {
  if (Text* header = headerText.get()) header->text = LocalizedTextLookup::format("event_available_header", name);
  if (Text* info = eventInfoText.get()) info->text = description;
  if (Image* button = buttonImage.get()) button->sprite = icon;
}

void EventCalloutPanel::calendarButtonWasPressed() {
  // Closed before the map screen is told, so that popUI takes off this panel and not one the press
  // opens.
  MenuController::popUI();
  if (eventItem) MapScreenServices::current().eventsButtonWasPressed();
}

}  // namespace carom
