#include "playfield/director/services/OnlineServices.h"

namespace carom {
namespace {

constexpr const char* kName = "OnlineServices";

}  // namespace

void OnlineServices::logEventLevelStart(int, const std::string&, const std::string&) { standingIn(kName); }
void OnlineServices::logEventLevelConclude(int, const std::string&, int, int, const std::string&,
                                           const std::string&) {
  standingIn(kName);
}
void OnlineServices::gameDidStart(int, bool) { standingIn(kName); }
void OnlineServices::gameDidEnd() { standingIn(kName); }
void OnlineServices::setPlayerHasFailedAtLeastOneLevel() { standingIn(kName); }
void OnlineServices::bootLeaderboards() { standingIn(kName); }
void OnlineServices::grantPendingRateReward() { standingIn(kName); }

}  // namespace carom
