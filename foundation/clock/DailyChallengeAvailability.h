#pragma once

#include <functional>

namespace carom {

// Whether the events side offers the daily challenge at all, as the events controller decides it.
// Off until that controller installs its check. Main thread only.
class DailyChallengeAvailability {
 public:
  static bool canShowDailyChallenge();
  // An empty check turns the challenge off.
  static void setCheck(std::function<bool()> check);
};

}  // namespace carom
