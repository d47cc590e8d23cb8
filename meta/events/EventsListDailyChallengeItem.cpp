/*
 * Refreshes the daily challenge row from the clock and today's completion state. Enabling the row
 * draws it, and update then polls for the next step time, so a win or a new day appears without a
 * notification. Text, image and layout widgets that are not linked are skipped.
 */
#include "meta/events/EventsListDailyChallengeItem.h"

#include "foundation/clock/TimeController.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/mapscreen/MapLessons.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

constexpr double kStepSeconds = 1.0;
// Waiting for tomorrow, the picture shows greyed.
constexpr Rgba kGreyed = Rgba::fromHex(0x8A8F99FF);


}  // namespace

void EventsListDailyChallengeItem::onEnable() {
  running_ = true;
  step();
}

void EventsListDailyChallengeItem::update() {
  if (running_ && Time::time() >= nextStep_) step();
}

void EventsListDailyChallengeItem::step() {
  // Counted from the current time, not from the previous deadline, so a long frame leads to one
  // redraw rather than several catching up.
  nextStep_ = Time::time() + kStepSeconds;
  playable_ = !TimeController::isTodaysDailyChallengeComplete();
  if (Text* timer = nextDayTimerText.get()) timer->text = TimeController::timeTillEndOfDayString(true);
  if (Text* label = finishesInLabelText.get()) {
    label->text = LocalizedTextLookup::stringForKey(playable_ ? "events_finishes_in" : "events_starts_in");
  }
  if (Image* preview = previewImage.get()) preview->color = playable_ ? Rgba::fromHex(0xFFFFFFFF) : kGreyed;
  if (LayoutElement* frame = timerFrameLayoutElement.get()) {
    frame->preferredHeight = playable_ ? frameSharedHeight : frameAloneHeight;
  }
  setActive(playButton, playable_);
  setActive(playNowCallout, playable_);
}

void EventsListDailyChallengeItem::playDailyChallengeButtonWasPressed() {
  // The lesson is ended first, so it ends even when no events controller is present.
  MapLessons::current().endDailyChallengeLesson();
  if (EventsController* events = EventsController::ifPresent()) events->dailies().showDailyChallengeEvent();
}

}  // namespace carom
