/*
 * Keeps three whole-number balances in memory and mirrors them into one saved list. A spend or
 * award by amount first refuses a negative amount, then changes the balance, saves, posts the
 * change and reports it to the analytics, so listeners and analytics get the balance after the
 * change. Stars take the shorter path that ends at the save. loadState has to run before the first
 * change: until then saveState does nothing, and a later load overwrites the balances.
 */
#include "playfield/director/PlayerWallet.h"

#include <any>
#include <limits>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "playfield/director/services/PlayAnalytics.h"

namespace carom {
namespace {

constexpr const char* kCoinsItem = "Coins";
constexpr const char* kLoadoutBoxItem = "LoadoutBox";

// Balances stop at the largest count rather than wrap.
std::int32_t saturatingAdd(std::int32_t balance, std::int32_t amount) {
  // The sum is taken in 64 bits because 2147483647 + 1 would overflow 32 bits before the
  // comparison could catch it. Only the upper end is checked, since the callers have already
  // refused negative amounts.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : static_cast<std::int32_t>(sum);
}

const char* acquiredSource(bool paid) { return paid ? "paid" : "earned"; }

void postCoinCount(std::int32_t coins) {
  NotificationServer::instance().postNotification("CoinCountDidChange", std::any(static_cast<int>(coins)));
}

void postLoadoutCount() { NotificationServer::instance().postNotification("LoadoutCountDidChange"); }

}  // namespace

void PlayerWallet::loadState() {
  stateList.emplace(gameStateKey);
  // The list is read by position, so these reads must keep the order in which saveState pushes;
  // swapping two would exchange balances in existing saves.
  coinCount_ = stateList->nextInt(0);
  loadoutBoxCount_ = stateList->nextInt(0);
  starCount_ = stateList->nextInt(0);
}

void PlayerWallet::saveState() {
  if (!stateList) return;
  stateList->reset();
  stateList->pushState(coinCount_);
  stateList->pushState(loadoutBoxCount_);
  stateList->pushState(starCount_);
  stateList->save(false);
}

void PlayerWallet::clearState() {
  GameStateController::removePlayerKey(gameStateKey);
  loadState();
}

bool PlayerWallet::useCoins(std::int32_t amount) {
  // Spending the whole balance is allowed: with 50 coins, useCoins(50) leaves 0, while
  // useCoins(51) returns false without saving or posting.
  if (refuseNegative("useCoins", amount) || coinCount_ < amount) return false;
  coinCount_ -= amount;
  saveState();
  postCoinCount(coinCount_);
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventConsumableSpent(kCoinsItem, amount, coinCount_);
  return true;
}

void PlayerWallet::awardCoins(std::int32_t amount, bool paid, std::string_view /*source*/) {
  if (refuseNegative("awardCoins", amount)) return;
  coinCount_ = saturatingAdd(coinCount_, amount);
  saveState();
  postCoinCount(coinCount_);
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventConsumableAcquired(kCoinsItem, amount, coinCount_, false, acquiredSource(paid));
}

bool PlayerWallet::useStars(std::int32_t amount) {
  if (refuseNegative("useStars", amount) || starCount_ < amount) return false;
  starCount_ -= amount;
  saveState();
  return true;
}

void PlayerWallet::awardStars(std::int32_t amount, std::string_view /*source*/) {
  if (refuseNegative("awardStars", amount)) return;
  starCount_ = saturatingAdd(starCount_, amount);
  // The cap is applied after the award: with a cap of 20, 18 stars plus 5 end at 20. A balance
  // already above the cap, for example because the cap was lowered, is cut to it by the next award
  // as well.
  if (const std::optional<std::int32_t> cap = starCap(); cap && starCount_ >= *cap) starCount_ = *cap;
  saveState();
}

bool PlayerWallet::useLoadoutBox() {
  if (loadoutBoxCount_ <= 0) return false;
  loadoutBoxCount_ -= 1;
  saveState();
  postLoadoutCount();
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventConsumableSpent(kLoadoutBoxItem, 1, loadoutBoxCount_);
  return true;
}

void PlayerWallet::awardLoadoutBox(std::int32_t amount, bool paid) {
  if (refuseNegative("awardLoadoutBox", amount)) return;
  loadoutBoxCount_ = saturatingAdd(loadoutBoxCount_, amount);
  saveState();
  postLoadoutCount();
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventConsumableAcquired(kLoadoutBoxItem, amount, loadoutBoxCount_, false, acquiredSource(paid));
}

bool PlayerWallet::refuseNegative(std::string_view operation, std::int32_t amount) {
  if (amount >= 0) return false;
  // Prices and rewards come from configuration; a negative one would turn a spend into a gift.
  KDebug::LogError("[PlayerWallet] " + std::string(operation) + " refused the negative amount " +
                   std::to_string(amount));
  return true;
}

std::optional<std::int32_t> PlayerWallet::starCap() {
  const int cap = EnvironmentController::instance().intForKey(kStarCapKey, 0);
  if (cap > 0) return cap;
  // Capping at 0 would wipe every star earned; an unset cap means none.
  KDebug::LogWarning(std::string("[PlayerWallet] \"") + kStarCapKey +
                     "\" is missing or not positive, so stars are not capped");
  return std::nullopt;
}

}  // namespace carom
