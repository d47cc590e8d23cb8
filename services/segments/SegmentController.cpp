/*
 * Keeps the player's segment flags and play counters in memory and writes them to one saved list.
 * The static entry points look up the shared instance, change a counter or flag and mostly save at
 * once; bootstrap loads the list before pauses can trigger a save. loadState and saveState must
 * handle the fields in the same order, since the list holds values without names.
 */
#include "services/segments/SegmentController.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/device/Preferences.h"

namespace carom {

// Reserves room only; the list stays empty, so each level reads 0 attempts until it is loaded or
// counted.
SegmentController::SegmentController() { levelAttempts.reserve(kInitialAttemptsCapacity); }

bool SegmentController::isPlayerInSegment(PlayerSegment segment) {
  const SegmentController* segments = instance();
  return segments != nullptr && segments->stateFlags.flagIsSet(static_cast<std::int32_t>(segment));
}

// Segments are only added here; clearState is what takes them away.
void SegmentController::setPlayerInSegment(PlayerSegment segment) {
  SegmentController* segments = instance();
  if (segments == nullptr) return;
  segments->stateFlags.setFlag(static_cast<std::int32_t>(segment), true);
  segments->saveState();
}

void SegmentController::appDidBoot() {
  if (SegmentController* segments = instance()) {
    ++segments->bootCount;
    segments->saveState();
  }
  // The device's own count outlives a reset of the game state.
  Preferences& device = Preferences::device();
  // Runs even without a controller. A missing key reads 0, so the first boot stores 1.
  device.setInt(kBootCountOnDeviceKey, device.getInt(kBootCountOnDeviceKey, 0) + 1);
}

void SegmentController::gameDidStart(int levelNumber, bool isMainMap) {
  SegmentController* segments = instance();
  if (segments == nullptr) return;
  // attemptLevel saves before the start counters go up, so the save at the end is the one that
  // holds the new start count.
  if (isMainMap) segments->attemptLevel(levelNumber);
  ++segments->gamesStarted;
  ++segments->gamesStartedThisSession;
  segments->saveState();
}

void SegmentController::gameDidEnd() {
  SegmentController* segments = instance();
  if (segments == nullptr) return;
  ++segments->gamesEnded;
  ++segments->gamesEndedThisSession;
  ++segments->gamesEndedSinceLastAd;
  segments->saveState();
}

// Nothing is saved, because this counter is not part of the stored list and loadState sets it to
// 0.
void SegmentController::adDidComplete() {
  if (SegmentController* segments = instance()) segments->gamesEndedSinceLastAd = 0;
}

// With an interval of 3, two ended games give false and the third gives true. A missing interval
// counts as 0, which is met at once, even without a controller.
bool SegmentController::gamedEndedSinceLastAdHasElapsed() {
  const SegmentController* segments = instance();
  const std::int32_t ended = segments != nullptr ? segments->gamesEndedSinceLastAd : 0;
  KDebug::LogYellow("segment game countdown: " + std::to_string(ended));
  return ended >= EnvironmentController::instance().intForKey(kGamesIntervalKey, 0);
}

void SegmentController::freeGiftDidAward() {
  SegmentController* segments = instance();
  if (segments == nullptr) return;
  ++segments->freeGiftsAwarded;
  segments->saveState();
}

// Loading comes before registering for pauses: prepareForPause saves, and a save ahead of the load
// would overwrite the stored counters with zeros.
void SegmentController::bootstrap() {
  loadState();
  ApplicationPauseController::registerForPauses(this);
  if (!resetObserved_.active()) {
    resetObserved_ = NotificationServer::instance().subscribe(
        gameObject(), kResetSessionStatsNotification, NotificationServer::SimpleAction([this] { resetSessionStats(); }));
  }
}

void SegmentController::attemptLevel(int levelNumber) {
  if (levelNumber < 0) return;
  // Always one spare zero past the level, as older saves have it.
  const std::size_t wanted = static_cast<std::size_t>(levelNumber) + 2;
  // Level 7 on an empty list grows it to 9 entries: index 7 becomes 1 and index 8 stays 0.
  // Existing entries keep their counts.
  if (levelAttempts.size() < wanted) levelAttempts.resize(wanted, 0);
  ++levelAttempts[static_cast<std::size_t>(levelNumber)];
  saveState();
}

// Level 0, negative levels and levels past the end of the list read 0.
int SegmentController::numberOfAttempts(int levelNumber) const {
  if (levelNumber <= 0 || static_cast<std::size_t>(levelNumber) >= levelAttempts.size()) return 0;
  return levelAttempts[static_cast<std::size_t>(levelNumber)];
}

void SegmentController::resetSessionStats() {
  gamesStartedThisSession = 0;
  gamesEndedThisSession = 0;
}

// The stored list is removed first, so that loadState finds nothing and falls back to zeros. The
// session counts are left alone.
void SegmentController::clearState() {
  stateList.removeFromState();
  // A cleared state starts its attempts over too; keeping them would save them straight back.
  levelAttempts.clear();
  loadState();
}

// Reads in the order saveState writes. A flag word of 9 has bits 0 and 3 set: buyer and
// hasFailedAtLeastOneLevel. Attempts are appended, so levelAttempts must be empty beforehand.
void SegmentController::loadState() {
  stateList.load();
  stateFlags.setup(stateList.nextInt(0));
  bootCount = stateList.nextInt(0);
  gamesStarted = stateList.nextInt(0);
  gamesEnded = stateList.nextInt(0);
  freeGiftsAwarded = stateList.nextInt(0);
  gamesEndedSinceLastAd = 0;
  const std::int32_t count = stateList.nextInt(0);
  // Never more entries than the stored text holds, whatever a damaged count says.
  for (std::int32_t i = 0; i < count && i < stateList.stateCount(); ++i) levelAttempts.push_back(stateList.nextInt(0));
}

// Rebuilds the whole list on each save. Moving or inserting a field would shift every later value
// when an existing save is read.
void SegmentController::saveState() {
  stateList.reset();
  stateList.pushState(stateFlags.intValue());
  stateList.pushState(bootCount);
  stateList.pushState(gamesStarted);
  stateList.pushState(gamesEnded);
  stateList.pushState(freeGiftsAwarded);
  stateList.pushListState(levelAttempts);
  stateList.save(false);
}

void SegmentController::onDestroy() {
  ApplicationPauseController::deregisterForPauses(this);
}

}  // namespace carom
