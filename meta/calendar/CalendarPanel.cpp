/*
 * Fills a four-week grid of day cells from one calendar event and runs a once-a-second countdown
 * for today's item. setPanelContext has to store the calendar before panelWillMoveIn, which builds
 * the cells on the first showing and then redraws through updateCalendar. That redraw starts the
 * countdown, and update() drives it from then on: it redraws when the item of the day changes and
 * closes the panel when the calendar is over. The current date comes from today(), which a
 * development build can shift by debugDayOffset.
 */
#include "meta/calendar/CalendarPanel.h"

#include <chrono>

#include "engine/logging/KDebug.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/clock/TimeController.h"
#include "meta/calendar/CalendarDay.h"
#include "meta/calendar/CalendarOfferDisplay.h"
#include "meta/calendar/CalendarTimedEventDisplay.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventTexts.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr double kCountdownSeconds = 1.0;

std::string dayText(DateTime date) { return CalendarDates::format(date, "yyyy-MM-dd"); }

// Whole UTC dates, so the year counts too.
bool sameUtcDay(DateTime a, DateTime b) {
  // floor cuts at midnight: 23:59 and 00:01 two minutes later are different days, while 00:01 and
  // 23:59 of one date are the same day.
  return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}

}  // namespace

void CalendarPanel::show(std::shared_ptr<CalendarEventMeta> theCalendar) {
  if (!EventCalendars::canShowCalendarEvent()) return;
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent("CALENDAR_OPENED");
  MenuController::showUI(kPanelName, std::move(theCalendar));
}

void CalendarPanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null for an empty context or another type instead of
  // throwing. calendarEvent is then cleared, and panelWillMoveIn logs an error and draws nothing.
  const auto* theCalendar = std::any_cast<std::shared_ptr<CalendarEventMeta>>(&context);
  calendarEvent = theCalendar ? *theCalendar : nullptr;
}

DateTime CalendarPanel::firstCellDate(DateTime start) {
  // c_encoding counts from Sunday as 0, so a start on Wednesday (3) goes back three days and a
  // Sunday start stays. The start's time of day is kept, so the cell dates carry it too.
  const std::chrono::weekday weekday{std::chrono::floor<std::chrono::days>(start)};
  return start - std::chrono::days{weekday.c_encoding()};
}

DateTime CalendarPanel::today() const {
  DateTime now = TimeController::timeNow();
  if (EventsController::developmentBuild) now += std::chrono::days{debugDayOffset};
  return now;
}

void CalendarPanel::panelWillMoveIn() {
  if (!calendarEvent) {
    KDebug::LogError("[CalendarPanel] Attempting to setup a calendar grid UI with no assigned calendar event meta!");
    return;
  }
  if (!bootstrapped) buildCells();
  updateCalendar();
}

void CalendarPanel::buildCells() {
  // Set before the template is checked, so this runs once even if no cell can be built;
  // calendarDays is then empty and the drawing loop has nothing to do.
  bootstrapped = true;
  CalendarDay* first = calendarDayTemplate.get();
  if (!first) return;
  // The template is itself the first cell, so 27 copies bring the grid to 28. They go under the
  // same parent to be laid out with it.
  calendarDays.emplace_back(first);
  Transform* parent = first->transform()->parent();
  while (static_cast<int>(calendarDays.size()) < kCellCount) {
    GameObject* copy = instantiate(kDayTemplate, parent);
    CalendarDay* cell = copy ? copy->getComponent<CalendarDay>() : nullptr;
    if (!cell) return;
    calendarDays.emplace_back(cell);
  }
  if (Text* debug = debugDayLabel.get()) {
    debug->text.clear();
    debug->gameObject()->setActive(false);
  }
}

void CalendarPanel::panelWillMoveOut() {
  // The handler captures this panel, while the close button is shared, so the button must not keep
  // it once the panel leaves.
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  countdownRunning_ = false;
}

void CalendarPanel::closeWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  countdownRunning_ = false;
  MenuController::clearToMain();
}

void CalendarPanel::testDayChangeButtonWasPressed(int changeToDayOffset) {
  if (!EventsController::developmentBuild) return;
  debugDayOffset += changeToDayOffset;
  updateCalendar();
}

void CalendarPanel::testResetDayButtonWasPressed() {
  if (!EventsController::developmentBuild) return;
  debugDayOffset = 0;
  updateCalendar();
}

void CalendarPanel::updateCalendar() {
  if (!calendarEvent) return;
  // Set again on each redraw because moving out and the event display's play button both clear it;
  // panelWillReShow comes through here and restores it.
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = [this] { closeWasPressed(); };
  if (Text* header = headerLabel.get()) header->text = EventTexts::text(calendarEvent->locKey);
  if (Image* theme = themingIcon.get()) {
    theme->sprite = PanelStyle::vectorSprite(calendarEvent->eventThemeImageName);
    theme->gameObject()->setActive(!theme->sprite.empty());
  }
  const DateTime now = today();
  if (Text* debug = debugDayLabel.get()) {
    const bool shifted = EventsController::developmentBuild && debugDayOffset != 0;
    debug->text = shifted ? "Debug Day: " + dayText(now) : std::string();
    debug->gameObject()->setActive(shifted);
  }
  updateCalendarDayDisplays(now);
  updateTodayInfo(now);
}

void CalendarPanel::updateCalendarDayDisplays(DateTime now) {
  const DateTime first = firstCellDate(calendarEvent->startDateUTC);
  for (std::size_t i = 0; i < calendarDays.size(); ++i) {
    CalendarDay* cell = calendarDays[i].get();
    if (!cell) continue;
    const DateTime date = first + std::chrono::days{i};
    if (!calendarEvent->isActive(date)) {
      cell->showInactiveDay(date);
      continue;
    }
    const auto item = calendarEvent->getEventItemForDate(date);
    if (!item) {
      cell->showInactiveDay(date);
      continue;
    }
    // Completion is judged at the current date, not at the cell's. Below, the highlight also uses
    // the current date, while the shape of the band uses the cell's.
    const bool completed = calendarEvent->isItemComplete(item.get(), now);
    const bool taken = calendarEvent->playerTookItem(*item);
    const bool isToday = sameUtcDay(date, now);
    if (item->eventItemType == CalendarEventItemType::eventTimed) {
      cell->showTimedEventDay(date, isToday, item->isHighlightedOnDate(now), completed, taken,
                              item->GetCalendarDisplayType(date));
    } else {
      cell->showOfferDay(date, isToday, item->isFree(), completed, taken);
    }
  }
}

void CalendarPanel::updateTodayInfo(DateTime now) {
  const auto item = calendarEvent->getEventItemForDate(now);
  CalendarTimedEventDisplay* timed = eventDisplay.get();
  CalendarOfferDisplay* offer = offerDisplay.get();
  if (!item) {
    // Without an item both displays are hidden and the countdown stops, so update() does not
    // repeat this error each second.
    if (timed) timed->deactivate();
    if (offer) offer->setInactive();
    countdownRunning_ = false;
    KDebug::LogError("[CalendarPanel] unable to find assigned event item for date [" + dayText(now) +
                     "] in calendar [" + calendarEvent->calendarId + "]");
    return;
  }
  const bool completed = calendarEvent->isItemComplete(item.get(), now);
  if (timed) timed->updateDisplay(item.get(), now);
  if (offer) offer->updateDisplay(item, completed);
  if (Text* label = timeLeftLabel.get())
    label->text = LocalizedTextLookup::stringForKey(calendarEvent->isLastEventOnCalendar(*item) ? "events_finishes_in"
                                                                                                : "calendar_next_item");
  // Stored before the first step, which reads it. That step runs at once, so the timer does not
  // show the old text for another second.
  countdownItem_ = item;
  countdownRunning_ = true;
  countdownStep(true);
}

void CalendarPanel::update() {
  if (countdownRunning_ && Time::time() >= nextStep_) countdownStep(false);
}

void CalendarPanel::countdownStep(bool first) {
  nextStep_ = Time::time() + kCountdownSeconds;
  // The first step comes from updateTodayInfo, which has just chosen the item, so the checks are
  // skipped. That also ends the recursion: the change branch below calls updateTodayInfo, which
  // calls back with first set.
  if (!first) {
    if (!calendarEvent || calendarEvent->isCalendarEventOver()) {
      closeWasPressed();
      return;
    }
    const DateTime now = today();
    // This compares pointers: the calendar has to return the same object for the whole day, or the
    // grid would be redrawn at every step.
    if (calendarEvent->getEventItemForDate(now) != countdownItem_) {
      updateCalendarDayDisplays(now);
      updateTodayInfo(now);
      return;
    }
  }
  Text* timer = timeLeftTimerLabel.get();
  if (!timer || !countdownItem_) return;
  if (countdownItem_->eventItemType == CalendarEventItemType::eventTimed) {
    const std::shared_ptr<TimedEventMeta> event = countdownItem_->timedEvent();
    if (!event) {
      countdownRunning_ = false;
      return;
    }
    timer->text = TimeController::getTimeUntilString(event->endDateUTC);
  } else {
    timer->text = TimeController::timeTillEndOfDayString(false);
  }
}

}  // namespace carom
