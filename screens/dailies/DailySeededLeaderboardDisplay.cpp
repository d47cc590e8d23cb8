/*
 * Fills the daily block of the leaderboards with one of three groups: loading, today's standings
 * or a waiting prize. A refresh resets the block, then asks the backend either for the tier of the
 * completed day, if a prize is waiting, or for the standings after a short delay. The answers come
 * back through callbacks that hold a reference to the block and are dropped when it is gone or
 * hidden. The tier goes both to the badge and to the daily events object, and claiming a prize
 * runs the refresh again.
 */
#include "screens/dailies/DailySeededLeaderboardDisplay.h"

#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/TimeController.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "screens/dailies/DailyScores.h"
#include "screens/dailies/DailySeededBadgeDisplay.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/text/ScreenText.h"

namespace carom {
namespace {

constexpr float kFirstRequestDelay = 0.5f;
constexpr float kRepeatRequestDelay = 0.125f;

DailyEvents* dailies() {
  EventsController* events = EventsController::ifPresent();
  return events ? &events->dailies() : nullptr;
}

}  // namespace

// Compares by object, so the argument has to be one of the block's own three groups; the other two
// are switched off in the same pass.
void DailySeededLeaderboardDisplay::showGroup(const Ref<GameObject>& shown) {
  for (const Ref<GameObject>* group :
       {&dailyLeaderboardLoadingDisplay, &dailyLeaderboardProgressDisplay, &dailyLeaderboardPrizeDisplay}) {
    setActive(*group, group->get() == shown.get());
  }
}

void DailySeededLeaderboardDisplay::showTier(int tier) {
  if (Text* label = dailyLeaderboardTierText.get()) label->text = DailySeededBadgeDisplay::tierName(tier);
  if (DailySeededBadgeDisplay* badge = tierBadge.get()) badge->setBadgeDisplay(tier);
}

void DailySeededLeaderboardDisplay::updateDailyLeaderboardDisplay(Action refreshLeaderboardsLayout) {
  DailyEvents* modes = dailies();
  const bool allowed = modes && DailyScores::current().isLoggedIn() && DailyEvents::canShowDailySeeded() &&
                       EnvironmentController::instance().boolForKey("enable daily seeded leaderboard", false);
  if (!allowed) {
    gameObject()->setActive(false);
    return;
  }
  gameObject()->setActive(true);
  // Ends the countdown of an earlier refresh, whose loop has no end of its own; without this each
  // refresh could leave one more running.
  stopAllRoutines();
  // No tier is claimable until the backend answers, so a press on the prize button before then
  // does nothing.
  storedPrizeTier = -1;
  refreshAction = std::move(refreshLeaderboardsLayout);
  showGroup(dailyLeaderboardLoadingDisplay);
  // The pool is built once, beside the first row, which is then hidden and serves only to mark the
  // parent and the sibling position. Without that row the pool stays empty and no standings rows
  // appear.
  if (dailyLeaderboardDisplayPool.empty()) {
    GameSparksScoreDisplay* first = firstDailyLeaderboardDisplay.get();
    Transform* parent = first ? first->transform()->parent() : nullptr;
    for (int i = 0; parent && i < kPoolSize; ++i) {
      GameObject* row = instantiate(LeaderboardStripTemplate::kRowTemplate, parent);
      if (auto* display = row ? row->getComponent<GameSparksScoreDisplay>() : nullptr) {
        dailyLeaderboardDisplayPool.emplace_back(display);
      }
    }
    if (first) first->gameObject()->setActive(false);
  }
  for (const Ref<GameSparksScoreDisplay>& row : dailyLeaderboardDisplayPool) {
    if (GameSparksScoreDisplay* display = row.get()) display->gameObject()->setActive(false);
  }
  showTier(0);
  modes->setDailySeededTier(0);
  // A waiting prize takes the place of the standings, which are not requested until a later
  // refresh finds no prize.
  if (modes->isPreviousSeededEventPrizeAvailable()) {
    requestPrizeTier();
    return;
  }
  const float delay = hasDisplayedProgressBefore ? kRepeatRequestDelay : kFirstRequestDelay;
  hasDisplayedProgressBefore = true;
  AnimationHelper::playAfterDelay(this, delay, [self = Ref<DailySeededLeaderboardDisplay>(this)] {
    if (DailySeededLeaderboardDisplay* block = self.get()) block->requestStandings();
  });
}

void DailySeededLeaderboardDisplay::requestPrizeTier() {
  const EventsController* events = EventsController::ifPresent();
  const int day = events ? events->dayIntForDailyLeaderboardCompleted : 0;
  DailyScores::current().highestTier(day, [self = Ref<DailySeededLeaderboardDisplay>(this)](int tier) {
    DailySeededLeaderboardDisplay* block = self.get();
    if (block == nullptr || !block->gameObject()->activeInHierarchy()) return;
    block->showGroup(block->dailyLeaderboardPrizeDisplay);
    block->showTier(tier);
    block->storedPrizeTier = tier;
    if (DailyEvents* waiting = dailies()) waiting->setDailySeededTier(tier);
    block->refreshNextFrame();
  });
}

void DailySeededLeaderboardDisplay::requestStandings() {
  DailyScores::current().todaysStandings(
      kShownRows, true, [self = Ref<DailySeededLeaderboardDisplay>(this)](std::vector<GameSparksScoreEntry> entries) {
        DailySeededLeaderboardDisplay* block = self.get();
        if (block && block->gameObject()->activeInHierarchy()) block->standingsReceived(entries);
      });
}

// Takes the next pooled row and places it straight after the hidden first row: with that one at
// index 0, the pooled rows go to 1, 2, 3 in order of use. Null means the pool has run out or the
// row is gone.
GameSparksScoreDisplay* DailySeededLeaderboardDisplay::nextRow(std::size_t& used) {
  if (used >= dailyLeaderboardDisplayPool.size()) return nullptr;
  GameSparksScoreDisplay* row = dailyLeaderboardDisplayPool[used].get();
  GameSparksScoreDisplay* first = firstDailyLeaderboardDisplay.get();
  if (row && first) row->transform()->setSiblingIndex(first->transform()->siblingIndex() + 1 + static_cast<int>(used));
  ++used;
  if (row) row->gameObject()->setActive(true);
  return row;
}

void DailySeededLeaderboardDisplay::standingsReceived(const std::vector<GameSparksScoreEntry>& entries) {
  showGroup(dailyLeaderboardProgressDisplay);
  std::size_t used = 0;
  for (const GameSparksScoreEntry& entry : entries) {
    // Other players need a positive rank and score to be listed; the player's own entry is kept
    // even at rank 0.
    if (!((entry.Rank > 0 && entry.Score > 0) || entry.IsMe)) continue;
    if (GameSparksScoreDisplay* row = nextRow(used)) row->ShowDisplay(LevelLeaderboards::rowOf(entry));
    // Stands outside the row check, so the tier is taken even if no row was left; a negative tier
    // leaves the 0 set by the refresh.
    if (entry.IsMe && entry.Tier >= 0) {
      showTier(entry.Tier);
      if (DailyEvents* modes = dailies()) modes->setDailySeededTier(entry.Tier);
      if (Text* prefix = dailyLeaderboardFinishesTimePrefix.get()) prefix->text = ScreenText::text("events_prize_available_in");
    }
  }
  while (used < static_cast<std::size_t>(kShownRows)) {
    GameSparksScoreDisplay* row = nextRow(used);
    if (row == nullptr) break;
    row->ShowEmptyDisplay();
  }
  startRoutine(countdownRoutine());
  refreshNextFrame();
}

Routine DailySeededLeaderboardDisplay::countdownRoutine() {
  while (true) {
    if (Text* timer = dailyLeaderboardFinishesInTimerText.get()) timer->text = TimeController::timeTillEndOfDayString(true);
    co_await waitForSeconds(1.0f);
  }
}

void DailySeededLeaderboardDisplay::refreshNextFrame() {
  if (!refreshAction) return;
  AnimationHelper::playOnNextFrame(this, [self = Ref<DailySeededLeaderboardDisplay>(this)] {
    if (DailySeededLeaderboardDisplay* block = self.get(); block && block->refreshAction) block->refreshAction();
  });
}

void DailySeededLeaderboardDisplay::playDailyEventButtonWasPressed() {
  if (DailyEvents* modes = dailies()) modes->showDailySeededEvent();
}

void DailySeededLeaderboardDisplay::prizeButtonWasPressed() {
  DailyEvents* modes = dailies();
  if (modes == nullptr || storedPrizeTier <= 0) return;
  // The refresh after the award checks again whether a prize is waiting and otherwise goes on to
  // the standings.
  modes->awardDailySeededEventPrize(storedPrizeTier, [self = Ref<DailySeededLeaderboardDisplay>(this)] {
    if (DailySeededLeaderboardDisplay* block = self.get()) block->updateDailyLeaderboardDisplay(block->refreshAction);
  });
}

// Sorted by sibling index, which is the order given to the rows under their parent; the hidden
// first row is not in the pool and so is not returned.
std::vector<GameSparksScoreDisplay*> DailySeededLeaderboardDisplay::shownRows() const {
  std::vector<GameSparksScoreDisplay*> shown;
  for (const Ref<GameSparksScoreDisplay>& row : dailyLeaderboardDisplayPool) {
    if (GameSparksScoreDisplay* display = row.get(); display && display->gameObject()->activeSelf()) shown.push_back(display);
  }
  std::sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
    return a->transform()->siblingIndex() < b->transform()->siblingIndex();
  });
  return shown;
}

}  // namespace carom
