#include "economy/hearts/RefillPrice.h"

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/MenuController.h"

namespace carom {

int RefillPrice::coins() {
  const int cost = EnvironmentController::instance().intForKey("refill life cost", 0);
  return cost <= 0 ? kDefaultCost : cost;
}

bool RefillPrice::canPressBuy(int price) {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const int held = director ? director->coinCount() : 0;
  return held >= price || EconomyController::areIAPsEnabled();
}

bool RefillPrice::spend(int price) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  return director != nullptr && director->wallet().useCoins(price);
}

void RefillPrice::openMiniShop() { MenuController::showUI("MiniShopPanel"); }

}  // namespace carom
