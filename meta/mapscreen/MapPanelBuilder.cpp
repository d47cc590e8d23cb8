/*
 * Assembles the map screen's panel in one pass: a full-screen object with its mover and bar
 * settings, the MapPanel component, and a tree of named slots whose references are stored in the
 * panel's fields. The offer callouts hang under one parent slot and the daily items under another,
 * while the star chest and the two tabs hang directly under the panel. Templates fill most slots
 * with their buttons, and presses that the panel handles come back to it through references
 * captured here. The slots are left inactive, so showing one is a later decision made through
 * those fields.
 */
#include "meta/mapscreen/MapPanelBuilder.h"

#include <string>
#include <utility>

#include "economy/freegift/FreeGiftTemplates.h"
#include "economy/offers/PatternOfferTemplates.h"
#include "economy/offers/SpecialOfferCalloutTemplate.h"
#include "economy/offers/TimeLimitedOfferTemplates.h"
#include "economy/starchest/StarChestDisplay.h"
#include "economy/starchest/StarChestTemplate.h"
#include "meta/calendar/CalendarScreenBuilder.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/StarChestCardPlacement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

// The new object is switched off before anyone sees it, so a freshly built panel shows none of its
// slots. For nested slots the parent must be switched on as well as the child: a callout needs
// both CalloutSlot and its own slot active.
Ref<GameObject> slot(const std::string& name, Transform* parent) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->gameObject()->setActive(false);
  return Ref<GameObject>(rect->gameObject());
}

}  // namespace

MapPanel* MapPanelBuilder::build(Transform* interfaceRoot) {
  RectTransform* rect = PanelStyle::fullScreen(MapPanel::kPanelName, interfaceRoot);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>();
  auto* bars = object->addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  bars->showBottomBarMapBackdrop = true;
  bars->showMapCamera = true;
  auto* panel = object->addComponent<MapPanel>();
  Transform* parent = rect->transform();
  panel->calloutSlot = slot("CalloutSlot", parent);
  Transform* callouts = panel->calloutSlot->transform();
  panel->wumbleBallOfferButtonParent = slot("WumbleBallOfferCallout", callouts);
  panel->wumbleBallOfferButtonParent->getComponent<RectTransform>()->stretchToParent();
  // The press handlers outlive this function, so they hold a Ref and ask it for the panel at each
  // press; when it yields null the press does nothing.
  const Ref<MapPanel> self(panel);
  PatternOfferTemplates::buildMapButton(panel->wumbleBallOfferButtonParent->transform(), [self] {
    if (MapPanel* map = self.get()) map->wumbleOfferButtonWasPressed();
  });
  panel->currentSpecialOfferButtonParent = slot("SpecialOfferCallout", callouts);
  panel->calloutSlot->getComponent<RectTransform>()->stretchToParent();
  panel->currentSpecialOfferButtonParent->getComponent<RectTransform>()->stretchToParent();
  // This template, like the timed offer's and the calendar's below, takes only the parent; the
  // press handlers passed in here are those of the wumble ball and free gift buttons.
  SpecialOfferCalloutTemplate::build(panel->currentSpecialOfferButtonParent->transform());
  panel->timedOfferButtonParent = slot("TimedOfferCallout", callouts);
  panel->timedOfferButtonParent->getComponent<RectTransform>()->stretchToParent();
  TimeLimitedOfferTemplates::buildMapButton(panel->timedOfferButtonParent->transform());
  panel->calendarOfferButtonParent = slot("CalendarOfferCallout", callouts);
  panel->calendarOfferButtonParent->getComponent<RectTransform>()->stretchToParent();
  CalendarScreenBuilder::buildMapButton(panel->calendarOfferButtonParent->transform());
  panel->freeThingSlot = slot("DailyItemSlot", parent);
  Transform* daily = panel->freeThingSlot->transform();
  panel->freeGiftNoAd = slot("FreeGiftNoAd", daily);
  panel->freeGiftWithAd = slot("FreeGiftWithAd", daily);
  panel->dailyChallengeButtonParent = slot("DailyChallengeItem", daily);
  panel->freeThingSlot->getComponent<RectTransform>()->stretchToParent();
  // Capturing this reference by copy in the lambdas below copies the Ref it names, not the
  // reference, so each handler keeps its own and nothing points at this function's locals after it
  // returns.
  const Ref<MapPanel>& map = self;
  // Both free gift buttons are built alike and differ only in the flag their handler carries: the
  // second pair holds true, so its press reaches freeGiftWithAdWasPressed.
  for (const auto& [gift, afterAd] : {std::pair{panel->freeGiftNoAd, false}, std::pair{panel->freeGiftWithAd, true}}) {
    gift->getComponent<RectTransform>()->stretchToParent();
    FreeGiftTemplates::buildMapButton(gift->transform(), [map, afterAd = afterAd] {
      MapPanel* screen = map.get();
      if (screen == nullptr) return;
      if (afterAd) {
        screen->freeGiftWithAdWasPressed();
      } else {
        screen->freeGiftWasPressed();
      }
    });
  }
  // Left unstretched, unlike the slots above, because the placement component moves this slot by
  // its anchored position.
  panel->starChestSlot = slot("StarChestSlot", parent);
  StarChestDisplay* starChest = StarChestTemplate::build(panel->starChestSlot->transform());
  auto* placement = panel->starChestSlot->addComponent<StarChestCardPlacement>();
  // The placement needs both references, the slot it moves and the card it measures; with either
  // one missing it does nothing. The card therefore has to be built first.
  placement->slot = Ref<RectTransform>(panel->starChestSlot->getComponent<RectTransform>());
  placement->card = Ref<RectTransform>(starChest->gameObject()->getComponent<RectTransform>());
  panel->facebookTab = slot("FacebookTab", parent);
  panel->leaderboardTab = slot("LeaderboardTab", parent);
  return panel;
}

}  // namespace carom
