#pragma once

namespace carom {

// What a heart refill costs and whether the player can be let press the button for it.
class RefillPrice {
 public:
  static constexpr int kDefaultCost = 100;

  // Configuration "refill life cost"; 0 or less gives 100.
  static int coins();
  // The coins reach the price, or purchases are enabled and the game has the mini shop to make up
  // the rest.
  static bool canPressBuy(int price);
  // Spends the price through the director's wallet; false with nothing changed when short.
  static bool spend(int price);
  // Whether the mini shop panel is among the game's panels.
  static bool hasMiniShop();
  // Opens the mini shop; false (logged) when the game has none, so no retry waits for it.
  static bool openMiniShop();
};

}  // namespace carom
