/*
 * Keeps the check in a function-local static built on first use, so setCheck and
 * canShowDailyChallenge work even while other statics initialise.
 */
#include "foundation/clock/DailyChallengeAvailability.h"

#include <utility>

namespace carom {
namespace {

std::function<bool()>& check() {
  static std::function<bool()> instance;
  return instance;
}

}  // namespace

bool DailyChallengeAvailability::canShowDailyChallenge() {
  const auto& available = check();
  return available && available();
}

void DailyChallengeAvailability::setCheck(std::function<bool()> newCheck) { check() = std::move(newCheck); }

}  // namespace carom
