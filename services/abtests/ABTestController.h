#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "foundation/state/GameStateList.h"

namespace carom {

// Reports which A/B tests the player belongs to. Tests are declared by "joinTest" lines (the
// "bootstrap" block or remote configuration); at every "RemoteConfigDidUpdate" the ids declared
// since start-up are compared with those stored by the last comparison ("abtcntr": the count, then
// the ids): each new id sends "EVENT_ABTESTJOIN", each id gone "EVENT_ABTESTLEAVE", and the
// declared ids are stored. Changes nothing in the game itself. Main thread only.
class ABTestController : public BootableComponent {
 public:
  static constexpr const char* kStateKey = "abtcntr";
  static constexpr const char* kJoinCommand = "joinTest";
  static constexpr const char* kDidUpdateNotification = "RemoteConfigDidUpdate";
  static constexpr const char* kMissingId = "none";
  static constexpr std::int32_t kMaxStoredTests = 256;

  ABTestController() { needsCompletion = true; }

  void bootstrap(BootCompletion completion) override;
  void joinTest(std::string_view testId);
  void processTests();

  const std::vector<std::string>& previousTests() const { return previousTests_; }
  const std::vector<std::string>& newTests() const { return newTests_; }

 private:
  void loadState();
  void saveState();

  GameStateList stateList{kStateKey, ""};
  std::vector<std::string> previousTests_;
  std::vector<std::string> newTests_;
  NotificationSubscription configUpdated_;
};

}  // namespace carom
