#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/state/GameStateList.h"

namespace carom {

// The player's coins, loadout boxes and stars, kept in the game-state store under "pto" as the
// text "coins,boxes,stars" ("250,0,17"); a missing key or position reads as 0. Every change saves
// the list without forcing a disk write (the store writes it at its next check). Spends beyond the
// balance and negative amounts change nothing. Stars are capped at the configuration value "star
// chest max stars"; a missing or non-positive cap means no cap. Coin and loadout-box changes post
// "CoinCountDidChange" (int: the new count) and "LoadoutCountDidChange" (no payload) and are sent to
// the analytics when a sender is installed; stars change silently. Owned by the director, loaded at
// its boot. Main thread only.
class PlayerWallet {
 public:
  static constexpr const char* gameStateKey = "pto";
  static constexpr const char* kStarCapKey = "star chest max stars";

  std::int32_t coinCount() const { return coinCount_; }
  std::int32_t loadoutBoxCount() const { return loadoutBoxCount_; }
  std::int32_t starCount() const { return starCount_; }
  bool isLoaded() const { return stateList.has_value(); }

  // Opens the "pto" list and reads coins, loadout boxes and stars in that order.
  void loadState();
  // Nothing before `loadState`.
  void saveState();
  // Removes "pto" from the state store and loads again (all 0).
  void clearState();

  // False, and nothing changes, when the balance is short or the amount negative.
  bool useCoins(std::int32_t amount);
  // `source` is not used; the analytics source is "paid" or "earned" by `paid`.
  void awardCoins(std::int32_t amount, bool paid, std::string_view source);
  bool useStars(std::int32_t amount);
  void awardStars(std::int32_t amount, std::string_view source);
  // False, and nothing changes, with no box left.
  bool useLoadoutBox();
  void awardLoadoutBox(std::int32_t amount, bool paid);

 private:
  static bool refuseNegative(std::string_view operation, std::int32_t amount);
  // The cap in force, or none.
  static std::optional<std::int32_t> starCap();

  std::optional<GameStateList> stateList;
  std::int32_t coinCount_ = 0;
  std::int32_t loadoutBoxCount_ = 0;
  std::int32_t starCount_ = 0;
};

}  // namespace carom
