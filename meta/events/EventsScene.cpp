/*
 * Creates an "EventsController" object, fills the controller's asset lists, then adds the booter
 * to the same object and returns it. Each call makes a new object, so the caller decides how many
 * controllers exist.
 */
#include "meta/events/EventsScene.h"

#include "meta/events/EventsController.h"
#include "meta/events/EventsControllerBooter.h"
#include "platform/core/GameObject.h"

namespace carom {

EventsControllerBooter* EventsScene::booter() {
  GameObject* object = GameObject::create("EventsController");
  auto* events = object->addComponent<EventsController>();
  events->eventMapSections = {AssetProxy("map-event-springfair", "Map_Event_SpringFair")};
  events->eventPreviewImageLibrary = {"event_preview_springfair", "event_preview_disco"};
  events->stickerImageLibrary = {"sticker_springkite", "sticker_snowman", "sticker_mitten"};
  events->eventCalloutImageLibrary = {"calloutEvent_standard_header", "calloutEvent_standard_decoration_left",
                                      "calloutEvent_standard_decoration_right", "calloutEvent_springfair_header"};
  auto* booter = object->addComponent<EventsControllerBooter>();
  // Wired before the return, so the caller gets a booter that already knows its controller.
  booter->itemToBoot = Ref<EventsController>(events);
  return booter;
}

}  // namespace carom
