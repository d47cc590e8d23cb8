/*
 * Keeps two id lists, the stored one and the one declared in this run, and reports their
 * differences to analytics. Booting registers the command, loads the stored list and subscribes to
 * the update notification; each notification then runs processTests, which compares, replaces the
 * stored list and saves it.
 */
#include "services/abtests/ABTestController.h"

#include <algorithm>

#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {
namespace {

bool holds(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void ABTestController::bootstrap(BootCompletion completion) {
  CommandDispatch::dispatcher().registerFunction(kJoinCommand, [this](Command& line) {
    if (const auto testId = line[1]) joinTest(*testId);
  });
  loadState();
  // A second bootstrap keeps the live subscription, so one update does not run processTests twice.
  if (!configUpdated_.active()) {
    configUpdated_ = NotificationServer::instance().subscribe(
        gameObject(), kDidUpdateNotification, NotificationServer::SimpleAction([this] { processTests(); }));
  }
  completion();
}

void ABTestController::joinTest(std::string_view testId) {
  // Every fetch declares its tests again; one entry per id keeps "abtcntr" from growing with them.
  if (!holds(newTests_, testId)) newTests_.emplace_back(testId);
}

void ABTestController::processTests() {
  WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance();
  if (analytics != nullptr) {
    for (const std::string& id : newTests_) {
      // With "a" and "b" stored and "b" and "c" declared, "c" is sent as joined, "a" as left, and
      // "b" sends nothing.
      if (!holds(previousTests_, id)) analytics->logEventABTestJoined(id);
    }
    for (const std::string& id : previousTests_) {
      if (!holds(newTests_, id)) analytics->logEventABTestLeave(id);
    }
  }
  previousTests_ = newTests_;
  saveState();
}

void ABTestController::loadState() {
  stateList.load();
  const std::int32_t count = stateList.nextInt(0);
  previousTests_.clear();
  // A damaged count must not stall the boot filling in "none" ids.
  const std::int32_t readable = std::min(count, kMaxStoredTests);
  for (std::int32_t i = 0; i < readable; ++i) {
    previousTests_.push_back(stateList.nextString(kMissingId));
  }
}

void ABTestController::saveState() {
  stateList.reset();
  // The count goes first, because loadState reads it before the ids.
  stateList.pushState(static_cast<std::int32_t>(previousTests_.size()));
  for (const std::string& id : previousTests_) stateList.pushState(id);
  stateList.save(false);
}

}  // namespace carom
