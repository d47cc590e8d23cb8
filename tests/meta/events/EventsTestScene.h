#pragma once

#include <memory>
#include <string>

#include "app/DirectorLevelNeighbours.h"
#include "engine/commands/Command.h"
#include "foundation/clock/GameCalendar.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {

// The shipped catalogue and map with an events controller booted in front of them, trusted time
// set by the test, and the catalogue asking the controller about event maps.
class EventsTestScene : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    setKey("enable map events", "true");
    setKey("unlock map events at level", "1");
    setKey("analytics use compound levelID", "true");
    clock.utc = at("2027-03-01 12:00:00 pm");
    neighbours = LevelNeighbours::install(levelNeighbours);
  }

  void TearDown() override {
    EventsController::developmentBuild = false;
    MapTestScene::TearDown();
  }

  static DateTime at(const char* text) { return GameCalendar::parseDate(text); }

  // A new controller, through the first boot step (its commands stand).
  EventsController* bootEvents() {
    if (eventsObject != nullptr) destroyImmediate(eventsObject);
    eventsObject = GameObject::create("EventsController");
    events = eventsObject->addComponent<EventsController>();
    events->eventMapSections = {AssetProxy("map-event-springfair", "Map_Event_SpringFair")};
    events->eventPreviewImageLibrary = {"event_preview_springfair"};
    events->eventCalloutImageLibrary = {"calloutEvent_standard_header", "calloutEvent_standard_decoration_left",
                                        "calloutEvent_standard_decoration_right"};
    events->bootstrap();
    return events;
  }

  // Lines run as the configuration runs them, then the second boot step.
  void bootWith(const std::string& lines) {
    bootEvents();
    run(lines);
    events->bootstrapComplete();
  }

  static std::string fairDefinition() {
    return "defineEvent\tfair\tmap\tMap_Event_SpringFair\t1\t10\tpreview_fair\tnone\tcoins:20\tdefaulttiles\tmeadow"
           "\tmusic_meadow\tambient_birds\n";
  }
  static std::string schedule(const std::string& id, const char* start, const char* end, bool release = true,
                              const std::string& definition = "fair") {
    return "scheduleEvent\t" + id + "\t" + definition + "\t" + start + "\t" + end + "\ttrue\t" +
           (release ? "true" : "false") + "\tevent_" + id + "\tna\t" + id + "\n";
  }

  FakeTrustedTime clock;
  DirectorLevelNeighbours levelNeighbours;
  SlotHandle neighbours;
  GameObject* eventsObject = nullptr;
  EventsController* events = nullptr;
};

}  // namespace carom
