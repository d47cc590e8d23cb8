/*
 * Fills one pool of buttons either with the events that pass a date filter or with the levels of
 * one event, and acts on the messages those buttons send up. Each fill resets the pool first, so
 * the two lists replace each other. A level list also gets a leading button whose id is the text
 * in currentEventCheck, which levelButtonWasPressed compares against to tell opening the map from
 * opening a level. Forcing an event from the event list ends by clearing the menus.
 */
#include "devtools/panels/LoadEventTestGrid.h"

#include <chrono>

#include "devtools/panels/LoadEventTestButton.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/TimeController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The order must match the cases of filterPasses, where index 0 falls to the default and lists
// everything.
constexpr const char* kFilterLabels[LoadEventTestGrid::kFilterCount] = {
    "show: all events", "show: nearby date events", "show: test events", "show: 2022 events", "show: 2023 events"};

// Flooring to days keeps times before 1970 on their own calendar day, where truncation toward zero
// would move them to the next one.
int yearOf(DateTime date) {
  return static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(date)).year());
}

bool isTestYear(int year) { return year == 1900 || year == 1970; }

}  // namespace

const char* LoadEventTestGrid::filterLabel(int index) {
  // An index out of range reads as "all events", in step with the default case of filterPasses.
  return index >= 0 && index < kFilterCount ? kFilterLabels[index] : kFilterLabels[0];
}

bool LoadEventTestGrid::filterPasses(int index, DateTime start, DateTime end, DateTime now) {
  switch (index) {
    // This tests for overlap with a window from 7 days back to 60 days ahead. An event that began
    // a year ago and still runs passes; one that ended 8 days ago does not.
    case 1: return end >= now - std::chrono::days(7) && start <= now + std::chrono::days(60);
    // Both ends must lie in a test year, while the next two cases look at the start alone: an
    // event from December 2022 to January 2023 is listed under 2022 only.
    case 2: return isTestYear(yearOf(start)) && isTestYear(yearOf(end));
    case 3: return yearOf(start) == 2022;
    case 4: return yearOf(start) == 2023;
    default: return true;
  }
}

void LoadEventTestGrid::awake() {
  // These names must equal the strings sent by LoadEventTestButton::buttonWasPressed, or a press
  // finds no handler here.
  addMessageHandler("eventButtonWasPressed", &LoadEventTestGrid::eventButtonWasPressed);
  addMessageHandler("levelButtonWasPressed", &LoadEventTestGrid::levelButtonWasPressed);
  addMessageHandler("activateQuestButtonWasPressed", &LoadEventTestGrid::activateQuestButtonWasPressed);
  addMessageHandler("activateCalendarButtonWasPressed", &LoadEventTestGrid::activateCalendarButtonWasPressed);
}

void LoadEventTestGrid::panelDidMoveIn() { showEvents(); }

LoadEventTestButton* LoadEventTestGrid::nextButton() {
  // The pool is built on first use, so templateButton must be set before the first list is shown.
  // The result can be null, and callers check for that.
  if (!buttonPool) buttonPool = std::make_unique<TypedObjectPool<LoadEventTestButton>>(templateButton.get(), kPoolSize);
  LoadEventTestButton* button = buttonPool->nextItem();
  // Reused buttons go to the end, so the grid reads in the order they were handed out.
  if (button) button->transform()->setAsLastSibling();
  return button;
}

void LoadEventTestGrid::resetButtons() {
  if (buttonPool) buttonPool->reset();
}

void LoadEventTestGrid::scrollToTopNextFrame() {
  // The reference is resolved again inside the callback, since the view may be gone by the next
  // frame.
  const Ref<ScrollRect> scroll = scrollRect;
  AnimationHelper::playOnNextFrame(this, [scroll] {
    // The content's top edge to the view's: a short list stays at the top too.
    ScrollRect* view = scroll.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    if (content == nullptr) return;
    // Movement left over from an earlier scroll would otherwise carry the content away from the
    // top again.
    view->stopMovement();
    content->setAnchoredPosition({content->anchoredPosition().x, 0.0f});
  });
}

void LoadEventTestGrid::showEvents() {
  resetButtons();
  EventsController* events = EventsController::instance();
  if (events == nullptr) return;
  // One reading of the clock serves the whole list, so every event is judged against the same
  // moment.
  const DateTime now = TimeController::timeNow();
  for (const std::string& id : events->allTimedEventIds()) {
    const std::shared_ptr<TimedEventMeta> event = events->timedEventMetaWithId(id);
    if (!event || !filterPasses(filterIndex, event->startDateUTC, event->endDateUTC, now)) continue;
    // Two buttons are taken in a row for each event, so opening it and starting it sit side by
    // side.
    if (LoadEventTestButton* open = nextButton()) open->showAsOpenEvent(id);
    if (LoadEventTestButton* activate = nextButton()) activate->showAsEventActivation(id);
  }
  if (Text* label = filterButtonLabel.get()) label->text = filterLabel(filterIndex);
  // Calendar events skip the date filter and follow the timed events under every setting.
  for (const std::string& id : events->calendars().allCalendarEventIds()) {
    if (LoadEventTestButton* calendar = nextButton()) calendar->showAsCalendarEventActivation(id);
  }
  scrollToTopNextFrame();
}

void LoadEventTestGrid::filterToggleWasPressed() {
  // Starting from 1, presses give 2, 3, 4, 0 and then 1 again.
  filterIndex = (filterIndex + 1) % kFilterCount;
  showEvents();
}

void LoadEventTestGrid::eventButtonWasPressed(std::string id) {
  currentEventID = id;
  currentEventCheck = "OPEN MAP: [" + id + "]";
  // This must come before nextButton, because it resets the pool and would release the map button
  // for reuse as a level button.
  showLevels(id);
  LoadEventTestButton* openMap = nextButton();
  if (openMap == nullptr) return;
  // nextButton has just placed it last, so it is moved ahead of the levels.
  openMap->transform()->setAsFirstSibling();
  // Using the level role routes the press to levelButtonWasPressed. The caption is then set again,
  // because an event id with an underscore would make the role show only a number component.
  openMap->showAsLevelPlay(currentEventCheck);
  if (Text* label = openMap->label.get()) label->text = currentEventCheck;
}

void LoadEventTestGrid::showLevels(const std::string& eventID) {
  resetButtons();
  EventsController* events = EventsController::instance();
  const std::shared_ptr<TimedEventMeta> event = events ? events->timedEventMetaWithId(eventID) : nullptr;
  KDebug::LogGreen(std::string("EVENT: ") + (event ? "found" : "none") + " " + eventID);
  LevelController* levels = LevelController::instance();
  if (!event || levels == nullptr) return;
  const int lastLevel = static_cast<int>(levels->levelCount());
  // The loop stops at the first number without a level: with 1, 2 and 4 configured, only 1 and 2
  // get buttons. Existence is checked under eventIdForLevelConfig, but the button carries the
  // event's own eventId.
  for (int n = 1; n <= lastLevel && levels->levelWithNameExists(LevelMeta::compoundLevelID(n, "", event->eventIdForLevelConfig)); ++n) {
    if (LoadEventTestButton* level = nextButton()) level->showAsLevelPlay(LevelMeta::compoundLevelID(n, "", event->eventId));
  }
}

void LoadEventTestGrid::levelButtonWasPressed(std::string id) {
  // The map button's id is not a level id, so it must be caught before the id is split into
  // components below.
  if (id == currentEventCheck) {
    EventsController::forceEventActive(currentEventID);
    if (EventsController* events = EventsController::instance()) events->loadMapEvent(currentEventID, true);
    return;
  }
  LevelDetailPanel::showLevelDetail(LevelController::numberComponentOfID(id), std::nullopt,
                                    LevelController::mapComponentOfID(id));
}

void LoadEventTestGrid::activateQuestButtonWasPressed(std::string id) {
  EventsController::forceEventActive(id);
  MenuController::clearToMain();
}

void LoadEventTestGrid::activateCalendarButtonWasPressed(std::string id) {
  // Without an events controller nothing is forced, yet the menus are still cleared.
  if (EventsController* events = EventsController::instance()) events->calendars().forceCalendarEventActive(id);
  MenuController::clearToMain();
}

}  // namespace carom
