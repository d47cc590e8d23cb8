/*
 * Decides after a level win whether the rating question may show, records the prompt and the
 * answer, and pays the reward. loadState has to run before anything that saves, because a save
 * rewrites the whole list from the fields. showRateMe records the prompt before the panel opens;
 * userAgreedToRate or userDeclined then stores the running version as answered, which blocks the
 * question for that version. After agreeing, userNeedsRateReward stays set until
 * appDidReturnFromPause reaches rewardUser.
 */
#include "services/prompts/RateMeController.h"

#include <chrono>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/DeviceClock.h"
#include "platform/launch/UrlOpener.h"
#include "services/prompts/RateMeReward.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Bit positions inside the first saved integer; changing them would misread states already saved.
constexpr int kDeclinedBit = 0;
constexpr int kNeedsRewardBit = 1;
constexpr int kFirstStep = 5;

std::string currentVersion() { return EnvironmentController::instance().stringForKey("bundleversion"); }

}  // namespace

StateDateTime RateMeController::localNow() {
  // std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
  const std::tm fields = DeviceClock::localFields(DeviceClock::utcNow());
  return StateDateText::make(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                             fields.tm_sec);
}

void RateMeController::start() {
  ApplicationPauseController::registerForPauses(this);
  registeredForPauses_ = true;
}

void RateMeController::onDestroy() {
  if (registeredForPauses_) ApplicationPauseController::deregisterForPauses(this);
}

// Entries have no names, so the order of reads must match the order of pushes in saveState.
void RateMeController::loadState() {
  GameStateList list(kStateKey);
  GameStateFlags flags(list.nextInt(0));
  userDeclinedPermission = flags.flagIsSet(kDeclinedBit);
  userNeedsRateReward = flags.flagIsSet(kNeedsRewardBit);
  lastRatedVersion = list.nextString("none");
  lastPromptedDate = list.nextDate(StateDateTime{});
  lastPromptedLevel = list.nextInt(0);
}

void RateMeController::saveState() {
  GameStateFlags flags(0);
  flags.setFlag(kDeclinedBit, userDeclinedPermission);
  flags.setFlag(kNeedsRewardBit, userNeedsRateReward);
  GameStateList list(kStateKey);
  list.reset();
  list.pushState(flags.intValue());
  list.pushState(lastRatedVersion);
  list.pushState(lastPromptedDate);
  list.pushState(lastPromptedLevel);
  list.save(false);
}

std::string RateMeController::choppedVersion(std::string_view raw) { return std::string(raw.substr(0, 3)); }

bool RateMeController::userHasRatedCurrentVersion() const {
  return choppedVersion(currentVersion()) == choppedVersion(lastRatedVersion);
}

// The gap grows by one at each step. With a first level of 10 and a last prompt at 15, level goes
// 10, 15, 21 and 21 is returned.
int RateMeController::getNextLevelToPromptInSequence() const {
  int level = EnvironmentController::instance().intForKey(kFirstLevelKey, 0);
  int step = kFirstStep;
  while (level <= lastPromptedLevel) {
    level += step;
    ++step;
  }
  return level;
}

bool RateMeController::canShowRatePanelAfterLevelWin(int levelCompleted, std::optional<std::string_view> mapID) {
  if (userHasRatedCurrentVersion()) return false;
  LevelController* levels = LevelController::instance();
  if (levels == nullptr || !levels->starForLevel(levelCompleted, mapID, 3)) return false;
  // Both times are local wall-clock values, so changing the device's clock or time zone shifts
  // this gap.
  const std::chrono::duration<double, std::ratio<3600>> since = localNow() - lastPromptedDate;
  if (since.count() < kHoursBetweenPrompts) return false;
  // A win past the sequence level also qualifies, so a level won with fewer stars doesn't block
  // the prompt for good.
  return levelCompleted >= getNextLevelToPromptInSequence();
}

void RateMeController::userWasPrompted(int levelCompleted) {
  lastPromptedDate = localNow();
  lastPromptedLevel = levelCompleted;
  saveState();
}

void RateMeController::showRateMe(int levelCompleted) {
  userWasPrompted(levelCompleted);
  MenuController::showUI(kPanelName);
}

// Declining stores the version in the same field as agreeing, so userHasRatedCurrentVersion really
// means that the question was answered.
void RateMeController::userDeclined() {
  lastRatedVersion = currentVersion();
  saveState();
}

void RateMeController::userAgreedToRate() {
  userNeedsRateReward = true;
  lastRatedVersion = currentVersion();
  saveState();
}

// The flag is cleared after the grant, so a reward that was never reached is still owed.
void RateMeController::rewardUser() {
  RateMeReward::current().grant(kReward, kRewardSource);
  userNeedsRateReward = false;
  saveState();
}

void RateMeController::showRateMeSite() {
  const RateMeController* controller = instance();
  const std::string key = controller ? controller->urlConfigKey : "app review url";
  UrlOpener::open(EnvironmentController::instance().stringForKey(key));
}

void RateMeController::appDidReturnFromPause() {
  if (userNeedsRateReward) rewardUser();
}

}  // namespace carom
