/*
 * Takes the level, session and reward notices and discards their arguments, handing only the
 * shared service name to standingIn. No call returns a value or keeps state, so nothing here ties
 * a start to its matching end; a real sender overrides these methods.
 */
#include "playfield/director/services/OnlineServices.h"

namespace carom {
namespace {

constexpr const char* kOnlineServicesName = "OnlineServices";

}  // namespace

void OnlineServices::logEventLevelStart(int, const std::string&, const std::string&) { standingIn(kOnlineServicesName); }
void OnlineServices::logEventLevelConclude(int, const std::string&, int, int, const std::string&,
                                           const std::string&) {
  standingIn(kOnlineServicesName);
}
void OnlineServices::gameDidStart(int, bool) { standingIn(kOnlineServicesName); }
void OnlineServices::gameDidEnd() { standingIn(kOnlineServicesName); }
void OnlineServices::setPlayerHasFailedAtLeastOneLevel() { standingIn(kOnlineServicesName); }
void OnlineServices::bootLeaderboards() { standingIn(kOnlineServicesName); }
void OnlineServices::grantPendingRateReward() { standingIn(kOnlineServicesName); }

}  // namespace carom
