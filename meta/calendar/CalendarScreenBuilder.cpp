/*
 * Creates the objects of the calendar screen in code and hands the parts to the components that
 * fill them later. build registers the day cell as a template, makes the panel with its card and
 * puts one cell in the grid, to which CalendarPanel adds the rest on its first showing. The two
 * displays for today's item share the lower part of the card and start hidden. Click handlers hold
 * a Ref to their target and check it at each press, so a press after the target is gone does
 * nothing. buildMapButton stands apart and adds the button on the map.
 */
#include "meta/calendar/CalendarScreenBuilder.h"

#include <string>

#include "meta/calendar/CalendarCalloutButton.h"
#include "meta/calendar/CalendarDay.h"
#include "meta/calendar/CalendarOfferDisplay.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/calendar/CalendarTimedEventDisplay.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kCell = 124.0f;
constexpr float kGap = 6.0f;
// Seven columns and four rows with the gaps between them: 7 * 124 + 6 * 6 = 904 wide and 4 * 124 +
// 3 * 6 = 514 high, inside the 1000-wide card. The counts must match constraintCount in build and
// kCellCount in CalendarPanel.
constexpr Vector2 kGridSize{7 * kCell + 6 * kGap, 4 * kCell + 3 * kGap};

// No text is passed in: the key on LocalizedUIText names what the label shows. Texts that
// CalendarPanel sets itself, such as the header, use PanelStyle::label directly.
Text* calendarLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
                    const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

void buildDay(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kCell, kCell};
  auto* day = root.addComponent<CalendarDay>();
  Transform* face = rect->transform();
  // The bridges lie on the cell's sides, 62 from its centre, and are 12 wide, so 6 reach outwards,
  // the full gap between two cells. That lets a band run on from one day to the next.
  day->leftEdge =
      Ref<Image>(PanelStyle::art("LeftEdge", face, "calendar_band_bridge", {kGap * 2, kCell}, {-kCell / 2, 0}));
  day->rightEdge =
      Ref<Image>(PanelStyle::art("RightEdge", face, "calendar_band_bridge", {kGap * 2, kCell}, {kCell / 2, 0}));
  day->backgroundImage =
      Ref<Image>(PanelStyle::art("Background", face, "calendar_day_standard", {kCell, kCell}, {0, 0}));
  day->dayNumber = Ref<Text>(PanelStyle::label("DayNumber", face, {kCell, 60}, {0, 22}, 50, PanelStyle::kInk));
  day->activeDayColor = PanelStyle::kInk;
  day->inactiveDayColor = Rgba::fromHex(0x6C7685FF);
  Text* free = calendarLabel("FreeLabel", face, {kCell, 40}, {0, -34}, 30, PanelStyle::kCoral, "calendar_free");
  day->freeItemLabel = Ref<GameObject>(free->gameObject());
  day->completedMark =
      Ref<GameObject>(PanelStyle::art("CompletedMark", face, "calendar_tick", {56, 56}, {30, -30})->gameObject());
  day->standard = PanelStyle::vectorSprite("calendar_day_standard");
  day->inactive = PanelStyle::vectorSprite("calendar_day_inactive");
  day->today = PanelStyle::vectorSprite("calendar_day_today");
  day->todayEdgeBackground = PanelStyle::vectorSprite("calendar_today_edge");
  day->todayBridge = PanelStyle::vectorSprite("calendar_today_bridge");
  day->groupedDayEdge = PanelStyle::vectorSprite("calendar_band_edge");
  day->groupedDayBridge = PanelStyle::vectorSprite("calendar_band_bridge");
  day->currentGroupedDayEdge = PanelStyle::vectorSprite("calendar_band_current_edge");
  day->currentGroupedDayBridge = PanelStyle::vectorSprite("calendar_band_current_bridge");
}

CalendarOfferDisplay::Entry entry(Transform* parent, const std::string& name, Vector2 at) {
  Image* icon = PanelStyle::art(name, parent, "ui_coin", {110, 110}, at);
  Text* amount = PanelStyle::label("Amount", icon->transform(), {150, 50}, {0, -80}, 40, PanelStyle::kInk);
  // The root is the icon's own object and the amount is its child, so one setActive shows or hides
  // both. Entries start hidden.
  icon->gameObject()->setActive(false);
  return {Ref<GameObject>(icon->gameObject()), Ref<Image>(icon), Ref<Text>(amount)};
}

CalendarOfferDisplay* buildOfferDisplay(Transform* parent) {
  RectTransform* area = PanelStyle::fullScreen("OfferDisplay", parent);
  auto* display = area->gameObject()->addComponent<CalendarOfferDisplay>();
  Transform* face = area->transform();
  display->offerIcon = Ref<Image>(PanelStyle::art("OfferIcon", face, "calendar_gift", {200, 200}, {-330, -400}));
  for (std::size_t i = 0; i < CalendarOfferDisplay::kMaxMainEntries; ++i) {
    // Four entries to a row: i = 5 gives column 1 and, by integer division, row 1, so x = -140 +
    // 150 = 10 and y = -330 - 170 = -500.
    const float x = -140.0f + static_cast<float>(i % 4) * 150.0f;
    const float y = -330.0f - static_cast<float>(i / 4) * 170.0f;
    display->mainEntries.push_back(entry(face, "Reward" + std::to_string(i), {x, y}));
  }
  Image* frame = PanelStyle::art("BonusFrame", face, "ui_card", {900, 200}, {0, -560});
  frame->color = PanelStyle::kGold;
  calendarLabel("BonusLabel", frame->transform(), {300, 60}, {-270, 0}, 44, PanelStyle::kInk, "calendar_bonus");
  display->extraItemGroupFrame = Ref<GameObject>(frame->gameObject());
  // These hang under the frame, so hiding the frame hides them too. Their x runs -10, 140, 290, to
  // the right of the label, which ends at -120.
  for (int i = 0; i < 3; ++i)
    display->extraEntries.push_back(entry(frame->transform(), "Bonus" + std::to_string(i), {-10.0f + i * 150.0f, 20}));
  Button* get = PanelStyle::button("GetOfferButton", face, "menu_claim_free_gift", PanelStyle::kTeal, {0, -680});
  display->getOfferButton = Ref<Button>(get);
  display->buttonLabel = Ref<Text>(get->gameObject()->getComponentInChildren<Text>(true));
  get->onClick().connect([target = Ref<CalendarOfferDisplay>(display)] {
    if (CalendarOfferDisplay* shown = target.get()) shown->getTodayOfferButtonWasPressed();
  });
  // Placed exactly where the button is, so the two must not be shown together.
  Image* tick = PanelStyle::art("CompletionTick", face, "calendar_tick", {140, 140}, {0, -680});
  display->completionTick = Ref<GameObject>(tick->gameObject());
  return display;
}

CalendarTimedEventDisplay* buildEventDisplay(Transform* parent) {
  RectTransform* area = PanelStyle::fullScreen("EventDisplay", parent);
  auto* display = area->gameObject()->addComponent<CalendarTimedEventDisplay>();
  Transform* face = area->transform();
  display->eventPreviewImage = Ref<Image>(PanelStyle::art("Preview", face, "", {300, 300}, {-250, -450}));
  display->eventTitle = Ref<Text>(PanelStyle::label("Title", face, {480, 110}, {170, -380}, 60, PanelStyle::kInk));
  Button* play = PanelStyle::button("PlayEventButton", face, "calendar_play", PanelStyle::kTeal, {170, -540});
  display->timedEventPlayButton = Ref<Button>(play);
  play->onClick().connect([target = Ref<CalendarTimedEventDisplay>(display)] {
    if (CalendarTimedEventDisplay* shown = target.get()) shown->playEventButtonPressed();
  });
  return display;
}

}  // namespace

void CalendarScreenBuilder::build(Transform* interfaceRoot) {
  // The template has to be registered before the first cell is instantiated below; the check lets
  // build run again without adding it twice.
  if (!Templates::contains(CalendarPanel::kDayTemplate)) Templates::add(CalendarPanel::kDayTemplate, buildDay);
  RectTransform* rect = PanelStyle::fullScreen(CalendarPanel::kPanelName, interfaceRoot);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>();
  auto* bars = object->addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  // The bottom bar's map button only scrolls the map while the map is the screen below: the
  // calendar needs its own way back.
  bars->showClose = true;
  object->addComponent<CloseButtonPanelControl>();
  Image* sky = PanelStyle::art("Backdrop", rect->transform(), "events_list_backdrop", {1080, 1920}, {0, 0});
  // Stretched after creation so that the backdrop fills its parent at sizes other than 1080 by
  // 1920.
  sky->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* panel = object->addComponent<CalendarPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {1000, 1500});
  card->setAnchoredPosition({0, -60});
  Transform* face = card->transform();
  panel->themingIcon = Ref<Image>(PanelStyle::art("Theme", face, "", {170, 170}, {-380, 640}));
  panel->headerLabel =
      Ref<Text>(PanelStyle::label("Header", face, {700, 120}, {80, 640}, PanelStyle::kTitleSize, PanelStyle::kInk));
  calendarLabel("Weekdays", face, {kGridSize.x, 60}, {0, 520}, 44, PanelStyle::kCoral, "calendar_weekdays");
  RectTransform* grid = RectTransform::create("Grid", face);
  grid->sizeDelta = kGridSize;
  // Centred at 220 and 514 high, the grid reaches from 477 down to -37, between the weekday row at
  // 520 and the countdown at -110.
  grid->setAnchoredPosition({0, 220});
  auto* layout = grid->gameObject()->addComponent<GridLayoutGroup>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = {kGap, kGap};
  // Seven columns make each row one week. As firstCellDate gives a Sunday, the rows start on
  // Sundays; another count would break the match between dates and weekdays.
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 7;
  // This cell stays in the grid as the first day. buildCells puts the other cells under its
  // parent, so it has to be a child of the grid.
  GameObject* first = instantiate(CalendarPanel::kDayTemplate, grid->transform());
  panel->calendarDayTemplate = Ref<CalendarDay>(first->getComponent<CalendarDay>());
  panel->timeLeftLabel = Ref<Text>(PanelStyle::label("TimeLeft", face, {460, 70}, {-200, -110}, 48, PanelStyle::kInk));
  panel->timeLeftTimerLabel =
      Ref<Text>(PanelStyle::label("TimeLeftTimer", face, {400, 70}, {230, -110}, 52, PanelStyle::kCoral));
  panel->debugDayLabel = Ref<Text>(PanelStyle::label("DebugDay", face, {600, 50}, {0, 730}, 36, PanelStyle::kCoral));
  panel->eventDisplay = Ref<CalendarTimedEventDisplay>(buildEventDisplay(face));
  panel->offerDisplay = Ref<CalendarOfferDisplay>(buildOfferDisplay(face));
  // Both displays lie over the same part of the card, so they stay hidden until updateTodayInfo
  // hands them an item.
  panel->eventDisplay->gameObject()->setActive(false);
  panel->offerDisplay->gameObject()->setActive(false);
}

void CalendarScreenBuilder::buildMapButton(Transform* slot) {
  Image* badge = PanelStyle::art("CalendarButton", slot, "calendar_gift", {200, 200}, {0, 0});
  RectTransform* rect = badge->gameObject()->getComponent<RectTransform>();
  // Anchored to the middle of the slot's right edge: with its centre 130 in from there, the
  // 200-wide badge leaves a margin of 30.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
  rect->setAnchoredPosition({-130, 320});
  auto* callout = badge->gameObject()->addComponent<CalendarCalloutButton>();
  callout->countdownTimerText =
      Ref<Text>(PanelStyle::label("Countdown", badge->transform(), {230, 56}, {0, -104}, 40, PanelStyle::kWhite));
  badge->gameObject()->addComponent<Button>()->onClick().connect([target = Ref<CalendarCalloutButton>(callout)] {
    if (CalendarCalloutButton* pressed = target.get()) pressed->calendarButtonWasPressed();
  });
}

}  // namespace carom
