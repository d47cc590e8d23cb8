/*
 * Connects the slots that the director, the map screen and the offers call through to the game's
 * own controllers and panels. The adapters keep no state: each call is passed on to a static
 * function, or to an instance looked up at that moment. Where the instance is missing, the adapter
 * answers with a fixed value or does nothing, so the map can ask before every system stands.
 * installOn puts the adapters in their slots, and the InstalledServices it is given owns them from
 * then on.
 */
#include "app/flow/MapScreenLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "app/flow/EventLinks.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingMapUnlocks.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/offers/OfferMapScreen.h"
#include "economy/offers/PatternPurchasePanel.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/SpecialOfferPanel.h"
#include "economy/offers/TimeLimitedOfferPanel.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/BottomBar.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

// The level just played: the director's, else the main map's level of that number.
bool tryLevelPatternDropAfter(int levelNumber) {
  // The director's level counts only when its number matches the one asked about. With level 12
  // loaded and 12 asked, that very LevelMeta is used; with 12 loaded and 11 asked, the catalogue
  // is searched instead. The number alone would not tell an event's level 12 from the main map's,
  // which is why the director is asked first.
  if (const PlaytimeOverseer* director = PlaytimeOverseer::instance()) {
    if (const LevelMeta* level = director->currentLevel(); level && level->levelNumber == levelNumber)
      return CraftingMapUnlocks::tryLevelPatternDrop(level);
  }
  // Reached without a director, without a current level, or when the numbers differ. A missing
  // catalogue gives a null level rather than an early return.
  LevelController* catalogue = LevelController::instance();
  const auto level = catalogue ? catalogue->levelWithNumber(levelNumber, std::nullopt, std::string_view("main")) : nullptr;
  // The local pointer holds the level for the length of the call. With no level found, null is
  // passed on, and tryLevelPatternDrop gives the answer for that case too.
  return CraftingMapUnlocks::tryLevelPatternDrop(level.get());
}

// What the map screen asks of the bottom bar, of the input kinds and of the events; the rest of its
// neighbours keep their neutral answers until they are in the game.
class MapScreenBars : public MapScreenServices {
 public:
  bool canShowEventModeUnlockingSoonCallout() override { return EventLinks::canShowEventModeUnlockingSoonCallout(); }
  void showIntroUnlockSoon() override { EventLinks::showIntroUnlockSoon(); }
  bool canShowEventModeNowActiveCallout() override { return EventLinks::canShowEventModeNowActiveCallout(); }
  void showIntroNowUnlocked() override { EventLinks::showIntroNowUnlocked(); }
  bool canSpecialEventCalloutBeShown() override { return EventLinks::canSpecialEventCalloutBeShown(); }
  void showEventCallout() override { EventLinks::showEventCallout(); }
  bool currentEventIsMapEvent() override { return EventLinks::currentEventIsMapEvent(); }
  // Without an events controller no calendar item counts as active. The controller is looked up on
  // each call and not kept, so the answer follows it as it comes and goes.
  bool isTodaysCalendarEventItemActive() override {
    const EventsController* events = EventsController::ifPresent();
    return events != nullptr && events->calendars().isTodaysCalendarEventItemActive();
  }
  // Without a bottom bar the request is dropped, not remembered, so a bar that appears later does
  // not animate for it.
  void highlightNavigationButton(bool eventsButton) override {
    BottomBar* bar = BottomBar::bar();
    if (bar == nullptr) return;
    if (eventsButton)
      bar->animateEventsButton();
    else
      bar->animateMapButton();
  }
  void eventsButtonWasPressed() override {
    if (BottomBar* bar = BottomBar::bar()) bar->eventsButtonWasPressed();
  }
  // Crafting's share of the popup chain.
  bool tryLevelPatternDrop(int levelNumber) override {
    return tryLevelPatternDropAfter(levelNumber);
  }
  void showPatternUnlockPanel() override { CraftingPatternUnlockPanel::showPatternUnlockPanel("none"); }
  // No crafting controller means no pattern to unlock, so the popup chain gets a plain false.
  // showPatternUnlock makes no such check itself and leaves the matter to the static call.
  bool hasPatternToUnlock() override {
    const CraftingController* crafting = CraftingController::instance();
    return crafting != nullptr && crafting->hasPatternToUnlock();
  }
  void showPatternUnlock() override { CraftingController::showPatternUnlock(); }
  // Without a controller manager the input counts as touch or mouse. The null test must stay
  // first, because it both supplies that default and guards the call after it.
  bool lastInputIsTouchOrMouse() override {
    const ControllerSupportManager* input = ControllerSupportManager::instance();
    return input == nullptr || input->LastInputTypeIsTouchOrMouse();
  }
  // The special offers: the popup at the end of the chain and the map's offer button.
  bool shouldShowOfferPanel() override { return SpecialOfferController::shouldShowOfferPanel(); }
  void showOffer() override { SpecialOfferPanel::showOffer(false); }
  bool shouldShowOfferCallout() override { return SpecialOfferController::shouldShowOfferCallout(); }
  void showPatternToPurchase(bool firstTime) override { PatternPurchasePanel::showPatternToPurchase(firstTime); }
  void showPatternLastChance() override { PatternLastChancePanel::showPatternLastChance(); }
  void showTimedOfferToPurchase(const ScheduledIAPOffer& offer) override {
    TimeLimitedOfferPanel::showTimedOfferToPurchase(offer);
  }
  // The daily free gift.
  bool canShowFreeGiftInUI() override { return FreeGiftPanel::canShowFreeGiftInUI(); }
  bool isFreeGiftFeatureEnabled() override { return FreeGiftPanel::isFreeGiftFeatureEnabled(); }
  void showFreeGift(bool afterAd) override {
    // The two ways in have separate entry points on the panel; the flag only chooses between them
    // and is not passed on.
    if (afterAd) {
      FreeGiftPanel::showFreeGiftAfterAd();
    } else {
      FreeGiftPanel::showFreeGift();
    }
  }
  // False without an offer controller. Unlike the offer questions above, which are static calls,
  // this one needs the instance.
  bool isShowingSpecialWumbleBallOffer() override {
    SpecialOfferController* offers = SpecialOfferController::instance();
    return offers != nullptr && offers->isShowingSpecialWumbleBallOffer();
  }
};

// An offer over the map hides the map's side tabs.
class MapTabsUnderOffers : public OfferMapScreen {
 public:
  void hideMapTabs() override {
    // An offer can ask for this with no map panel present; then there are no tabs to hide and the
    // call does nothing.
    if (MapPanel* map = MapPanel::instance()) map->hideTabs();
  }
};

// The way back to the map, and the current event as far as the events are in the game.
class MainMapOnly : public MapAndEvents {
 public:
  void switchToMapMain() override { MapPanel::switchToMapMain(); }
  EventType currentEventType() override { return EventLinks::currentEventType(); }
  std::shared_ptr<WorldMeta> currentEventWorld() override { return EventLinks::currentEventWorld(); }
  // Decided by the map id alone, as are the daily-seeded and daily-challenge questions below.
  // isInsideSpecialEvent passes the whole level instead, so a level's other fields can matter
  // there.
  bool isThreeStageLevel(const std::string& mapId) override { return EventLinks::isThreeStageMap(mapId); }
  bool isInsideSpecialEvent(const LevelMeta& level) override { return EventLinks::isInsideSpecialEvent(level); }
  bool isDailySeededLevel(const LevelMeta& level) override { return EventLinks::isDailySeededMap(level.mapId); }
  bool isDailyChallengeLevel(const std::string& mapId) override { return EventLinks::isDailyChallengeMap(mapId); }
  int threeStageProgress() override { return EventLinks::threeStageProgress(); }
  void resetThreeStageEventLevelProgress() override { EventLinks::resetThreeStageEventLevelProgress(); }
  void unloadActiveEvent() override { EventLinks::unloadActiveEvent(); }
};

}  // namespace

// Each install names the slot's interface first and passes the adapter as the implementation. The
// services component keeps both the object and its slot handle, so the adapters leave their slots
// when it is destroyed. An adapter left out here is never reached, even though it compiles.
void MapScreenLinks::installOn(InstalledServices& services) {
  services.install<MapAndEvents>(std::make_unique<MainMapOnly>());
  services.install<MapScreenServices>(std::make_unique<MapScreenBars>());
  services.install<HudNeighbours>(std::make_unique<HudEventLinks>());
  services.install<OfferMapScreen>(std::make_unique<MapTabsUnderOffers>());
  // This call is given nothing of the services component, so no handle there undoes it when the
  // scene goes.
  FreeGiftPanel::installFeatureCheck();
}

}  // namespace carom
