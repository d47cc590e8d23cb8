/*
 * Chooses between two looks of the daily leaderboard row, timer or waiting prize, from the state
 * the daily events report. Update polls that state, so a claimed prize or a new day shows without
 * a notification. With no events controller both states read as false, which gives the timer look
 * with the play callout.
 */
#include "meta/events/EventsListDailyLeaderboardItem.h"

#include <string>

#include "foundation/clock/TimeController.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr double kLeaderboardStepSeconds = 1.0;


}  // namespace

void EventsListDailyLeaderboardItem::onEnable() {
  if (Text* label = finishesInLabelText.get()) label->text = LocalizedTextLookup::stringForKey("events_finishes_in");
  running_ = true;
  step();
}

void EventsListDailyLeaderboardItem::update() {
  if (running_ && Time::time() >= nextStep_) step();
}

void EventsListDailyLeaderboardItem::step() {
  nextStep_ = Time::time() + kLeaderboardStepSeconds;
  const EventsController* events = EventsController::ifPresent();
  const bool prizeWaiting = events && events->dailies().isPreviousSeededEventPrizeAvailable();
  const bool todayDone = events && events->dailies().isTodaysSeededPrizeComplete();
  // A waiting prize outranks playing: the callout needs today's prize not done and no earlier one
  // waiting.
  setActive(playNowCallout, !todayDone && !prizeWaiting);
  setActive(prizeTextParent, prizeWaiting);
  setActive(timerTextParent, !prizeWaiting);
  if (!prizeWaiting) {
    if (Text* timer = nextDayTimerText.get()) timer->text = TimeController::timeTillEndOfDayString(true);
  }
  const Sprite& picture = prizeWaiting ? chestSVG : satelliteSVG;
  // Assigned only when the picture differs, so the repeated step does not keep resetting an
  // unchanged sprite.
  if (Image* target = displayTarget.get(); target && target->sprite.vector != picture.vector) target->sprite = picture;
}

void EventsListDailyLeaderboardItem::playDailyLeaderboardButtonWasPressed() {
  MenuController::showUI("ProgressPanel", std::string("leaderboards"));
}

}  // namespace carom
