#include "app/flow/MapScreenLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "app/flow/EventLinks.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/BottomBar.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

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
  bool lastInputIsTouchOrMouse() override {
    const ControllerSupportManager* input = ControllerSupportManager::instance();
    return input == nullptr || input->LastInputTypeIsTouchOrMouse();
  }
};

// The way back to the map, and the current event as far as the events are in the game.
class MainMapOnly : public MapAndEvents {
 public:
  void switchToMapMain() override { MapPanel::switchToMapMain(); }
  EventType currentEventType() override { return EventLinks::currentEventType(); }
  std::shared_ptr<WorldMeta> currentEventWorld() override { return EventLinks::currentEventWorld(); }
  bool isThreeStageLevel(const std::string& mapId) override { return EventLinks::isThreeStageMap(mapId); }
  bool isInsideSpecialEvent(const LevelMeta& level) override { return EventLinks::isInsideSpecialEvent(level); }
  bool isDailySeededLevel(const LevelMeta& level) override { return EventLinks::isDailySeededMap(level.mapId); }
  bool isDailyChallengeLevel(const std::string& mapId) override { return EventLinks::isDailyChallengeMap(mapId); }
  void unloadActiveEvent() override { EventLinks::unloadActiveEvent(); }
};

}  // namespace

void MapScreenLinks::installOn(InstalledServices& services) {
  services.install<MapAndEvents>(std::make_unique<MainMapOnly>());
  services.install<MapScreenServices>(std::make_unique<MapScreenBars>());
  services.install<HudNeighbours>(std::make_unique<HudEventLinks>());
}

}  // namespace carom
