#include "meta/events/EventsScreensBuilder.h"

#include <string>

#include "meta/events/EventCalloutPanel.h"
#include "meta/events/EventModeIntroductionPanel.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/text/LocalizedUIDynamicText.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kRowWidth = 960.0f;
constexpr float kRowHeight = 520.0f;

Text* keyedLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
                 const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

GameObject* group(const std::string& name, Transform* parent) {
  RectTransform* rect = PanelStyle::fullScreen(name, parent);
  return rect->gameObject();
}

void buildRow(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kRowHeight};
  auto* row = root.addComponent<EventsListItem>();
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  Transform* face = card->transform();
  row->eventPreviewImage = Ref<Image>(PanelStyle::art("Preview", face, "", {380, 380}, {-260, 0}));
  row->eventHeaderText =
      Ref<Text>(PanelStyle::label("Title", face, {500, 110}, {200, 170}, PanelStyle::kTitleSize, PanelStyle::kInk));

  GameObject* active = group("Playable", face);
  row->eventActiveParent = Ref<GameObject>(active);
  keyedLabel("FinishesInLabel", active->transform(), {500, 60}, {200, 80}, 44, PanelStyle::kInk, "events_finishes_in");
  row->finishesInTimerText = Ref<Text>(
      PanelStyle::label("FinishesIn", active->transform(), {500, 70}, {200, 20}, PanelStyle::kBodySize, PanelStyle::kCoral));
  Button* play = PanelStyle::button("PlayEventButton", active->transform(), "events_play", PanelStyle::kTeal, {200, -150});
  play->onClick().connect([target = Ref<EventsListItem>(row)] {
    if (EventsListItem* pressed = target.get()) pressed->playEventButtonWasPressed();
  });
  row->theButton = Ref<Button>(play);

  GameObject* inactive = group("ComingSoon", face);
  row->eventInactiveParent = Ref<GameObject>(inactive);
  keyedLabel("StartsInLabel", inactive->transform(), {500, 60}, {200, 80}, 44, PanelStyle::kInk, "events_starts_in");
  row->startsInTimerText = Ref<Text>(PanelStyle::label("StartsIn", inactive->transform(), {500, 70}, {200, 20},
                                                       PanelStyle::kBodySize, PanelStyle::kTeal));

  Image* badge = PanelStyle::art("PlayNow", face, "screens_badge", {170, 170}, {-400, 170});
  keyedLabel("PlayNowLabel", badge->transform(), {150, 80}, {0, 0}, 40, PanelStyle::kWhite, "events_play_now");
  row->playNowCallout = Ref<GameObject>(badge->gameObject());

  GameObject* progress = group("MapEventProgress", face);
  row->mapEventProgressParent = Ref<GameObject>(progress);
  GameObject* stars = group("StarCount", progress->transform());
  row->starCountParent = Ref<GameObject>(stars);
  PanelStyle::art("Star", stars->transform(), "screens_star", {80, 80}, {-330, -200});
  row->starTotalDisplay = Ref<Text>(PanelStyle::label("StarTotal", stars->transform(), {180, 70}, {-220, -200},
                                                      PanelStyle::kButtonLabelSize, PanelStyle::kInk));
}

void buildEventsList(Transform* root) {
  if (!Templates::contains(EventsListPanel::kRowTemplate)) Templates::add(EventsListPanel::kRowTemplate, buildRow);
  RectTransform* rect = PanelStyle::fullScreen(EventsListPanel::kPanelName, root);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>();
  auto* bars = object->addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  Image* sky = PanelStyle::art("Backdrop", rect->transform(), "events_list_backdrop", {1080, 1920}, {0, 0});
  sky->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* panel = object->addComponent<EventsListPanel>();
  keyedLabel("Title", rect->transform(), {900, 120}, {0, 660}, PanelStyle::kTitleSize, PanelStyle::kWhite,
             "events_title");

  GameObject* list = group("EventsList", rect->transform());
  panel->eventsListGroup = Ref<GameObject>(list);
  RectTransform* content = RectTransform::create("ScrollContent", list->transform());
  content->sizeDelta = {kRowWidth, 1200};
  content->setAnchoredPosition({0, -40});
  auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
  column->spacing = 40.0f;
  column->childAlignment = TextAnchor::UpperCenter;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  panel->listContent = Ref<Transform>(content->transform());

  GameObject* locked = group("Locked", rect->transform());
  panel->lockedGroup = Ref<GameObject>(locked);
  RectTransform* card = PanelStyle::card(locked->transform(), {PanelStyle::kCardWidth, 700});
  PanelStyle::art("Lock", card->transform(), "events_lock", {220, 220}, {0, 160});
  Text* note = PanelStyle::label("LockedNote", card->transform(), {780, 260}, {0, -150}, PanelStyle::kBodySize,
                                 PanelStyle::kInk);
  auto* dynamic = note->gameObject()->addComponent<LocalizedUIDynamicText>();
  dynamic->key = "events_locked_note";
  panel->eventLockedNote = Ref<LocalizedUIDynamicText>(dynamic);
  list->setActive(false);
  locked->setActive(false);
}

void buildCallout(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(EventCalloutPanel::kPanelName, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = rect->gameObject()->addComponent<EventCalloutPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1240});
  Transform* face = card->transform();
  panel->headerImage = Ref<Image>(PanelStyle::art("HeaderImage", face, "calloutEvent_standard_header", {980, 260}, {0, 600}));
  panel->leftDecorationImage =
      Ref<Image>(PanelStyle::art("LeftDecoration", face, "calloutEvent_standard_decoration_left", {200, 400}, {-390, 150}));
  panel->rightDecorationImage =
      Ref<Image>(PanelStyle::art("RightDecoration", face, "calloutEvent_standard_decoration_right", {200, 400}, {390, 150}));
  panel->headerText =
      Ref<Text>(PanelStyle::label("Header", face, {620, 130}, {0, 605}, PanelStyle::kTitleSize, PanelStyle::kWhite));
  panel->eventPreviewImage = Ref<Image>(PanelStyle::art("Preview", face, "", {520, 520}, {0, 170}));
  panel->eventInfoText =
      Ref<Text>(PanelStyle::label("Info", face, {780, 300}, {0, -290}, PanelStyle::kBodySize, PanelStyle::kInk));
  Button* go = PanelStyle::button("EventsButton", face, "events_callout_button", PanelStyle::kTeal, {60, -500});
  panel->buttonImage = Ref<Image>(PanelStyle::art("ButtonIcon", face, "hud_nav_events", {110, 110}, {-200, -500}));
  panel->eventsIcon = PanelStyle::vectorSprite("hud_nav_events");
  go->onClick().connect([target = Ref<EventCalloutPanel>(panel)] {
    if (EventCalloutPanel* shown = target.get()) shown->calendarButtonWasPressed();
  });
}

void buildIntroduction(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(EventModeIntroductionPanel::kPanelName, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = rect->gameObject()->addComponent<EventModeIntroductionPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1000});
  Transform* face = card->transform();
  panel->comingSoonHeaderParent =
      Ref<GameObject>(PanelStyle::art("ComingSoonHeader", face, "events_intro_soon", {600, 300}, {0, 300})->gameObject());
  panel->unlockedHeaderParent =
      Ref<GameObject>(PanelStyle::art("UnlockedHeader", face, "events_intro_open", {600, 300}, {0, 300})->gameObject());
  panel->bannerLabel =
      Ref<Text>(PanelStyle::label("Banner", face, {800, 120}, {0, 80}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->infoLabel =
      Ref<Text>(PanelStyle::label("Info", face, {780, 280}, {0, -150}, PanelStyle::kBodySize, PanelStyle::kInk));
  PanelStyle::button("OkButton", face, "events_intro_button", PanelStyle::kTeal, {0, -390})->onClick().connect(
      [target = Ref<EventModeIntroductionPanel>(panel)] {
        if (EventModeIntroductionPanel* shown = target.get()) shown->mapButtonWasPressed();
      });
}

}  // namespace

void EventsScreensBuilder::build(Transform* interfaceRoot) {
  buildEventsList(interfaceRoot);
  buildCallout(interfaceRoot);
  buildIntroduction(interfaceRoot);
}

}  // namespace carom
