/*
 * Rewrites the countdown label about once a second while the button is enabled, and opens the
 * active calendar on a press, if there is one. Enabling takes a step at once, so the label is not
 * left stale until the next second.
 */
#include "meta/calendar/CalendarCalloutButton.h"

#include "foundation/clock/TimeController.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Text.h"
#include "platform/core/Time.h"

namespace carom {

void CalendarCalloutButton::onEnable() {
  running_ = true;
  step();
}

void CalendarCalloutButton::update() {
  if (running_ && Time::time() >= nextStep_) step();
}

void CalendarCalloutButton::step() {
  nextStep_ = Time::time() + 1.0;
  if (Text* countdown = countdownTimerText.get()) countdown->text = TimeController::timeTillEndOfDayString(false);
}

void CalendarCalloutButton::calendarButtonWasPressed() {
  const EventsController* events = EventsController::ifPresent();
  if (auto calendar = events ? events->calendars().getActiveCalendarEvent() : nullptr)
    CalendarPanel::show(std::move(calendar));
}

}  // namespace carom
