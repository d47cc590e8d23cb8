/*
 * Reads the refill price, judges whether the buy button may be pressed, and spends the coins. A
 * player short of coins may still press when purchases are enabled and a mini shop can be opened,
 * so canPressBuy and openMiniShop share the test in hasMiniShop.
 */
#include "economy/hearts/RefillPrice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

constexpr const char* kMiniShopPanel = "MiniShopPanel";

}  // namespace

int RefillPrice::coins() {
  // A missing key reads as 0 and so falls to the default, which means a refill cannot be
  // configured as free here.
  const int cost = EnvironmentController::instance().intForKey("refill life cost", 0);
  return cost <= 0 ? kDefaultCost : cost;
}

bool RefillPrice::canPressBuy(int price) {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // No director counts as no coins. With 60 held and a price of 100, the button depends on the
  // mini shop.
  const int held = director ? director->coinCount() : 0;
  return held >= price || (EconomyController::areIAPsEnabled() && hasMiniShop());
}

bool RefillPrice::spend(int price) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  return director != nullptr && director->wallet().useCoins(price);
}

bool RefillPrice::hasMiniShop() {
  const MenuController* menu = MenuController::instance();
  const PanelHelper* panels = menu ? menu->panelHelper.get() : nullptr;
  if (panels == nullptr) return false;
  const std::vector<std::string> keys = panels->allPanelKeys();
  // Panel keys match whatever their ASCII case.
  return std::any_of(keys.begin(), keys.end(),
                     [](const std::string& key) { return AsciiCase::equal(key, kMiniShopPanel); });
}

bool RefillPrice::openMiniShop() {
  if (!hasMiniShop()) {
    KDebug::LogWarning("[RefillPrice] too few coins and no mini shop to buy more; the purchase is dropped");
    return false;
  }
  MenuController::showUI(kMiniShopPanel);
  return true;
}

}  // namespace carom
