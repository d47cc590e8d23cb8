/*
 * Takes the entry fee for an event and then hands over to the events controller. Moving in fills
 * the labels from myEvent, so the context has to be set first. A press on buy tries the wallet; if
 * that fails, a retry is stored and the shop opens, and panelWillReShow runs the retry with a flag
 * that keeps it from opening the shop again.
 */
#include "meta/events/ThreeStageEventBuyInPanel.h"

#include <string>

#include "economy/catalogue/EconomyController.h"
#include "economy/shop/MiniShopPanel.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "meta/events/EventsController.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/MenuController.h"

namespace carom {

int ThreeStageEventBuyInPanel::entryCost() {
  const int cost = EnvironmentController::instance().intForKey(kCostKey, 0);
  if (cost >= 0) return cost;
  KDebug::LogError(std::string("[ThreeStageEventBuyInPanel] negative entry cost: ") + std::to_string(cost));
  return 0;
}

void ThreeStageEventBuyInPanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null instead of throwing when the context is empty or of
  // another type; trySpendCoins then does nothing.
  const auto* event = std::any_cast<std::shared_ptr<TimedEventMeta>>(&context);
  myEvent = event ? *event : nullptr;
}

void ThreeStageEventBuyInPanel::panelWillMoveIn() {
  const int cost = entryCost();
  if (Text* label = coinCost.get()) label->text = std::to_string(cost);
  if (Text* title = eventTitle.get(); title && myEvent) title->text = myEvent->localizedHeader();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const int coins = director ? director->coinCount() : 0;
  // With a cost of 100 and 40 coins the button works only if purchases are enabled, since the shop
  // can then make up the 60.
  if (Button* buy = buyButton.get()) buy->interactable = coins >= cost || EconomyController::areIAPsEnabled();
  countdown_.start(myEvent, finishesInTimerText);
  if (ThreeStageProgressBar* bar = progressBar.get()) bar->updateDisplay(false, std::nullopt, nullptr);
}

void ThreeStageEventBuyInPanel::panelWillReShow() {
  // The shop has closed: the one retry it was opened for.
  if (!returnFromShopAction) return;
  // Moved to a local first: the retry may pop this panel, and panelWillMoveOut would clear the
  // member while its function is still running.
  const auto retry = std::move(returnFromShopAction);
  returnFromShopAction = nullptr;
  retry();
}

void ThreeStageEventBuyInPanel::panelWillMoveOut() {
  countdown_.stop();
  returnFromShopAction = nullptr;
}

void ThreeStageEventBuyInPanel::update() { countdown_.update(); }

void ThreeStageEventBuyInPanel::buyButtonWasPressed() { trySpendCoins(false); }

void ThreeStageEventBuyInPanel::trySpendCoins(bool returningFromShop) {
  if (!myEvent) return;
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director != nullptr && director->wallet().useCoins(entryCost())) {
    // A copy of its own, so the event outlives whatever the pop does to the panel.
    const std::shared_ptr<TimedEventMeta> event = myEvent;
    MenuController::popUI();
    event->playerDidPayEntryFee();
    if (EventsController* events = EventsController::ifPresent()) events->showThreeStageEvent(event->eventId);
    return;
  }
  if (returningFromShop) return;
  returnFromShopAction = [this] { trySpendCoins(true); };
  MiniShopPanel::showMiniShop();
}

}  // namespace carom
