/*
 * Dresses one grid button for one of four roles and reports its press. Each role method sets all
 * three flags, so a button reused from another role keeps none of its old state, then hands the
 * id, caption and colour to setUp. On a press the flags choose the message name, and the stored id
 * travels with it up the hierarchy to the handler.
 */
#include "devtools/panels/LoadEventTestButton.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "foundation/clock/DateTime.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Text.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr Rgba kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rgba kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Rgba kYellow{1.0f, 0.92f, 0.016f, 1.0f};

// The format stops at minutes, so 09:05:59 shows as 09:05.
std::string dateText(DateTime date) {
  return fmt::format("{:%Y-%m-%d %H:%M}", std::chrono::time_point_cast<std::chrono::seconds>(date));
}

// A missing events controller gives null too, so callers test the result before using it.
std::shared_ptr<TimedEventMeta> eventWithId(const std::string& id) {
  const EventsController* events = EventsController::instance();
  return events ? events->timedEventMetaWithId(id) : nullptr;
}

// An id without "_" that names no event is shown as a warning.
bool looksUnknown(const std::string& id) { return id.find('_') == std::string::npos && !eventWithId(id); }

}  // namespace

void LoadEventTestButton::setUp(const std::string& id, const std::string& text, Rgba colour) {
  // The id is stored even without a label, so a press still carries it.
  assignedId = id;
  if (Text* shown = label.get()) {
    shown->text = text;
    shown->color = colour;
  }
}

void LoadEventTestButton::showAsOpenEvent(const std::string& id) {
  isActivateQuest = isLevel = isCalendar = false;
  // An id such as "a_b" turns blue even when no event has it, because looksUnknown flags only ids
  // without an underscore.
  setUp(id, id, looksUnknown(id) ? kYellow : kBlue);
}

void LoadEventTestButton::showAsEventActivation(const std::string& id) {
  isActivateQuest = true;
  isLevel = isCalendar = false;
  if (looksUnknown(id)) return setUp(id, "start event " + id, kYellow);
  const std::shared_ptr<TimedEventMeta> event = eventWithId(id);
  // An id with an underscore gets here even if no event matches; the caption then starts with
  // empty brackets.
  const std::string start = event ? dateText(event->startDateUTC) : std::string();
  setUp(id, "[" + start + "]\n start event " + id, Rgba::black());
}

void LoadEventTestButton::showAsLevelPlay(const std::string& id) {
  isLevel = true;
  isActivateQuest = isCalendar = false;
  if (looksUnknown(id)) return setUp(id, id, kYellow);
  const bool compound = id.find('_') != std::string::npos;
  // Only the caption is shortened to the number; the press still sends the whole compound id.
  setUp(id, compound ? std::to_string(LevelController::numberComponentOfID(id)) : id, kBlue);
}

void LoadEventTestButton::showAsCalendarEventActivation(const std::string& id) {
  isCalendar = true;
  isActivateQuest = isLevel = false;
  EventsController* events = EventsController::instance();
  const std::shared_ptr<CalendarEventMeta> calendar = events ? events->calendars().getCalendarEventWithId(id) : nullptr;
  const std::string start = calendar ? dateText(calendar->startDateUTC) : std::string();
  // The name falls back in two steps: to the localization key when it has no text, and to the id
  // when no calendar event was found.
  const std::string name =
      calendar ? LocalizationController::stringForKey(calendar->locKey).value_or(calendar->locKey) : id;
  setUp(id, "[" + start + "]\n start event [" + name + "]", kRed);
}

void LoadEventTestButton::buttonWasPressed() {
  // With no flag set, the press means opening the event's levels.
  const char* message = isCalendar        ? "activateCalendarButtonWasPressed"
                        : isActivateQuest ? "activateQuestButtonWasPressed"
                        : isLevel         ? "levelButtonWasPressed"
                                          : "eventButtonWasPressed";
  sendMessageUpwards(message, assignedId);
}

}  // namespace carom
