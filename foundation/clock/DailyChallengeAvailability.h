#pragma once

#include <functional>
#include <utility>

#include "foundation/clock/InstalledCheck.h"

namespace carom {

// Whether the events side offers the daily challenge at all, as the events controller decides it.
// Off until that controller installs its check. Main thread only.
class DailyChallengeAvailability {
 public:
  static bool canShowDailyChallenge() { return check_(); }
  // An empty check turns the challenge off.
  static void setCheck(std::function<bool()> check) { check_.set(std::move(check)); }

 private:
  static inline InstalledCheck check_;
};

}  // namespace carom
