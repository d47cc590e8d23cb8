/*
 * Builds three screens under the interface root: the scrolling events list, the event callout and
 * the introduction to event mode. Each builder makes a full-screen object, adds the mover and
 * panel component, then creates pictures, labels and buttons and stores Refs to the parts that
 * change later in the panel's or row's fields. Event rows are only registered as a template, while
 * the fixed rows are created at once and start hidden. Creation order matters: later siblings draw
 * over earlier ones, and the scroll column stacks its rows in that order.
 */
#include "meta/events/EventsScreensBuilder.h"

#include <string>

#include "meta/events/EventCalloutPanel.h"
#include "meta/events/EventModeIntroductionPanel.h"
#include "meta/events/EventsLeaderboardItem.h"
#include "meta/events/EventsListDailyChallengeItem.h"
#include "meta/events/EventsListDailyLeaderboardItem.h"
#include "meta/events/EventsListEmptyNote.h"
#include "meta/events/EventsListHeroesJourneyItem.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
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

// Shared by the event rows, the fixed rows and the scroll content, so the column is exactly one
// row wide.
constexpr float kRowWidth = 960.0f;
constexpr float kRowHeight = 520.0f;
// Extra height a row needs for its leaderboard: a 220 high strip plus a 20 gap under the card.
constexpr float kLeaderboardHeight = 240.0f;
// The map screen's bars, drawn under the panels.
constexpr float kListTopBarHeight = 200.0f;
// Bounds both the sky window and the list view, so the picture and the scrolling rows stop at the
// same edge.
constexpr float kListBottomBarHeight = 170.0f;
// The rows start below the title.
constexpr float kListTop = 380.0f;

// For wording that stays fixed: the text comes from the localization key, so most callers drop the
// returned Text. Labels whose content is written at run time use PanelStyle::label directly and
// are stored in a field instead.
Text* keyedLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
                 const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A container that fills its parent, so children keep the same coordinates they would have
// directly on the parent, while one setActive call shows or hides them together.
GameObject* group(const std::string& name, Transform* parent) {
  RectTransform* rect = PanelStyle::fullScreen(name, parent);
  return rect->gameObject();
}

// A three-stage row's leaderboard section below its card: empty until scores come.
void buildLeaderboardSection(EventsListItem& row, Transform* parent) {
  RectTransform* strip = RectTransform::create("Leaderboard", parent);
  // Pinned to the row's bottom edge, so the strip moves down as the row grows. In a 760 high row
  // the card takes the top 520 and the strip the bottom 220, which leaves 20 between them.
  strip->anchorMin = strip->anchorMax = strip->pivot = {0.5f, 0.0f};
  strip->sizeDelta = {kRowWidth - 60, kLeaderboardHeight - 20};
  strip->setAnchoredPosition({0, 0});
  Image* back = PanelStyle::art("Back", strip->transform(), "ui_card", {kRowWidth - 60, kLeaderboardHeight - 20}, {0, 0});
  back->color = PanelStyle::kWhite;
  auto* section = strip->gameObject()->addComponent<EventsLeaderboardItem>();
  GameObject* empty = group("NoScoresYet", strip->transform());
  keyedLabel("NoScores", empty->transform(), {800, 100}, {0, 0}, 44, PanelStyle::kInk, "events_leaderboard_no_scores");
  section->noScoresYetParent = Ref<GameObject>(empty);
  GameObject* scores = group("Scores", strip->transform());
  section->scoresDisplayParent = Ref<GameObject>(scores);
  GameObject* loading = group("Loading", strip->transform());
  section->scoresLoadingParent = Ref<GameObject>(loading);
  // Of the three states only the "no scores yet" group stays on, so the section has something
  // valid to show when it is first opened. The scores and loading groups are empty containers at
  // this point.
  scores->setActive(false);
  loading->setActive(false);
  row.leaderboardItem = Ref<EventsLeaderboardItem>(section);
  // Hidden until needed: at the plain height of 520 the strip would lie in the same area as the
  // card.
  strip->gameObject()->setActive(false);
}

// The map event's prize in the row's lower right: a pattern with its mark, a random pattern or the
// event's chest.
void buildPrize(EventsListItem& row, Transform* parent) {
  GameObject* reward = group("Reward", parent);
  row.rewardParent = Ref<GameObject>(reward);
  // The pattern, random pattern and chest groups are all drawn around this one point, so they are
  // alternatives and are meant to be switched through their parents, not shown together.
  const Vector2 at{-110, -150};
  GameObject* pattern = group("PatternPrize", reward->transform());
  row.patternPrizeParent = Ref<GameObject>(pattern);
  row.patternRewardGlow = Ref<GameObject>(PanelStyle::art("Glow", pattern->transform(), "events_prize_glow", {200, 200}, at)->gameObject());
  row.patternIcon = Ref<Image>(PanelStyle::art("PatternIcon", pattern->transform(), "", {130, 130}, at));
  // The blueprint and plus marks share one spot too, at {-110, -150} + {50, -45} = {-60, -195},
  // just off the icon's centre. Each has its own field so it can be switched separately.
  row.patternBlueprintIcon = Ref<GameObject>(
      PanelStyle::art("Blueprint", pattern->transform(), "events_prize_blueprint", {70, 70}, at + Vector2{50, -45})->gameObject());
  row.patternPlusIcon = Ref<GameObject>(
      PanelStyle::art("Plus", pattern->transform(), "events_prize_plus", {64, 64}, at + Vector2{50, -45})->gameObject());
  GameObject* random = group("RandomPatternPrize", reward->transform());
  PanelStyle::art("Random", random->transform(), "events_prize_random", {140, 140}, at);
  row.randomPatternPrizeParent = Ref<GameObject>(random);
  GameObject* chest = group("MapPrize", reward->transform());
  PanelStyle::art("Chest", chest->transform(), "chest_event_closed", {150, 130}, at);
  row.mapPrizeParent = Ref<GameObject>(chest);
}

// Builder for the event row template: it receives an empty root object and adds everything to it.
// The row starts with no event data; the fields filled in here are what EventsListItem works
// through later.
void buildRow(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kRowHeight};
  auto* row = root.addComponent<EventsListItem>();
  row->preferredHeight = kRowHeight;
  // 520 + 240 = 760, the height with the leaderboard open. Both heights are handed over so the row
  // can change between them without knowing the layout constants.
  row->preferredHeightWithLeaderboard = kRowHeight + kLeaderboardHeight;
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  // The card hangs from the row's top, so the leaderboard section can open below it.
  RectTransform* cardRect = card->gameObject()->getComponent<RectTransform>();
  // With a centred card, a 760 high row would leave only 120 free below it, and the 220 high strip
  // would overlap the card by 100.
  cardRect->anchorMin = cardRect->anchorMax = cardRect->pivot = {0.5f, 1.0f};
  cardRect->setAnchoredPosition({0, 0});
  buildLeaderboardSection(*row, rect->transform());
  Transform* face = card->transform();
  row->eventPreviewImage = Ref<Image>(PanelStyle::art("Preview", face, "", {380, 380}, {-260, 0}));
  row->eventHeaderText =
      Ref<Text>(PanelStyle::label("Title", face, {500, 110}, {200, 170}, PanelStyle::kTitleSize, PanelStyle::kInk));

  // Playable and ComingSoon put their caption and timer at the same coordinates, so just one of
  // the two groups should be on at a time. The play button belongs to this group and disappears
  // with it.
  GameObject* active = group("Playable", face);
  row->eventActiveParent = Ref<GameObject>(active);
  keyedLabel("FinishesInLabel", active->transform(), {500, 60}, {200, 80}, 44, PanelStyle::kInk, "events_finishes_in");
  row->finishesInTimerText = Ref<Text>(
      PanelStyle::label("FinishesIn", active->transform(), {500, 70}, {200, 20}, PanelStyle::kBodySize, PanelStyle::kCoral));
  Button* play = PanelStyle::button("PlayEventButton", active->transform(), "events_play", PanelStyle::kTeal, {200, -150});
  // The handler holds a Ref and looks the row up at the moment of the press; if that gives null,
  // the press does nothing. The other buttons built below follow the same pattern.
  play->onClick().connect([target = Ref<EventsListItem>(row)] {
    if (EventsListItem* pressed = target.get()) pressed->playEventButtonWasPressed();
  });
  row->theButton = Ref<Button>(play);

  GameObject* inactive = group("ComingSoon", face);
  row->eventInactiveParent = Ref<GameObject>(inactive);
  keyedLabel("StartsInLabel", inactive->transform(), {500, 60}, {200, 80}, 44, PanelStyle::kInk, "events_starts_in");
  row->startsInTimerText = Ref<Text>(PanelStyle::label("StartsIn", inactive->transform(), {500, 70}, {200, 20},
                                                       PanelStyle::kBodySize, PanelStyle::kTeal));

  // The badge hangs on the card face and not in the Playable group, so it can be switched without
  // touching the timer or the button.
  Image* badge = PanelStyle::art("PlayNow", face, "screens_badge", {170, 170}, {-400, 170});
  keyedLabel("PlayNowLabel", badge->transform(), {150, 80}, {0, 0}, 40, PanelStyle::kWhite, "events_play_now");
  row->playNowCallout = Ref<GameObject>(badge->gameObject());

  // Holds both the star count and the prize, so one switch removes all map progress from a row,
  // while starCountParent and rewardParent still allow hiding either half alone.
  GameObject* progress = group("MapEventProgress", face);
  row->mapEventProgressParent = Ref<GameObject>(progress);
  GameObject* stars = group("StarCount", progress->transform());
  row->starCountParent = Ref<GameObject>(stars);
  PanelStyle::art("Star", stars->transform(), "screens_star", {80, 80}, {-330, -200});
  row->starTotalDisplay = Ref<Text>(PanelStyle::label("StarTotal", stars->transform(), {180, 70}, {-220, -200},
                                                      PanelStyle::kButtonLabelSize, PanelStyle::kInk));
  buildPrize(*row, progress->transform());
}

// Height of the fixed rows other than the login prompt. It is separate from kRowHeight because
// these rows have no leaderboard section and no prize.
constexpr float kDailyRowHeight = 420.0f;

// A fixed row of the list: its card, picture and title.
Transform* dailyRowCard(GameObject& row, const std::string& art, const std::string& titleKey, Image** picture) {
  // Shared start of the two daily rows. The return value is the card face on which the caller
  // places the rest, and the picture comes back through the out parameter, which is written
  // without a check and so must not be null.
  RectTransform* rect = row.addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kDailyRowHeight};
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kDailyRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  Transform* face = card->transform();
  *picture = PanelStyle::art("Preview", face, art, {300, 300}, {-300, 0});
  keyedLabel("Title", face, {540, 100}, {160, 130}, PanelStyle::kTitleSize, PanelStyle::kInk, titleKey);
  return face;
}

// Adds the daily challenge row to the scroll content and links it to the panel. The item component
// goes on first, then the shared card, then the timer frame, button and badge that the item
// controls.
void buildDailyChallengeRow(EventsListPanel& panel, Transform* content) {
  GameObject* row = GameObject::create("EventsListDailyChallengeItem", content);
  auto* item = row->addComponent<EventsListDailyChallengeItem>();
  Image* picture = nullptr;
  Transform* face = dailyRowCard(*row, "daily_challenge_header", "daily_challenge_title", &picture);
  item->previewImage = Ref<Image>(picture);
  RectTransform* frame = RectTransform::create("TimerFrame", face);
  frame->sizeDelta = {520, 140};
  // The timer labels are placed relative to this frame: at 35 and -30 inside a frame centred on
  // 20, they land at 55 and -10 on the card, level with the timer in the daily leaderboard row.
  frame->setAnchoredPosition({160, 20});
  item->timerFrameLayoutElement = Ref<LayoutElement>(frame->gameObject()->addComponent<LayoutElement>());
  // The shared height equals the 140 the frame is built with, so the row starts in that layout;
  // 220 is the taller alternative. The LayoutElement stored above gives the item a handle on the
  // frame's size.
  item->frameSharedHeight = 140.0f;
  item->frameAloneHeight = 220.0f;
  // A plain label, not a keyed one, because the item holds it and can change the caption as well
  // as the time below it.
  item->finishesInLabelText = Ref<Text>(
      PanelStyle::label("FinishesInLabel", frame->transform(), {500, 60}, {0, 35}, 44, PanelStyle::kInk));
  item->nextDayTimerText = Ref<Text>(PanelStyle::label("NextDayTimer", frame->transform(), {500, 70}, {0, -30},
                                                       PanelStyle::kBodySize, PanelStyle::kCoral));
  Button* play = PanelStyle::button("PlayDailyChallengeButton", face, "events_play", PanelStyle::kTeal, {160, -130});
  play->onClick().connect([target = Ref<EventsListDailyChallengeItem>(item)] {
    if (EventsListDailyChallengeItem* pressed = target.get()) pressed->playDailyChallengeButtonWasPressed();
  });
  item->playButton = Ref<GameObject>(play->gameObject());
  Image* badge = PanelStyle::art("PlayNow", face, "screens_badge", {170, 170}, {-400, 130});
  keyedLabel("PlayNowLabel", badge->transform(), {150, 80}, {0, 0}, 40, PanelStyle::kWhite, "events_play_now");
  item->playNowCallout = Ref<GameObject>(badge->gameObject());
  panel.dailyChallengeListItem = Ref<EventsListDailyChallengeItem>(item);
  row->setActive(false);
}

// Same card and button positions as the daily challenge row, but with two interchangeable text
// groups, a timer and a prize note, and a second picture to go with them.
void buildDailyLeaderboardRow(EventsListPanel& panel, Transform* content) {
  GameObject* row = GameObject::create("EventsListDailyLeaderboardItem", content);
  auto* item = row->addComponent<EventsListDailyLeaderboardItem>();
  Image* picture = nullptr;
  Transform* face = dailyRowCard(*row, "daily_seeded_loading", "leaderboard_type_header_daily", &picture);
  item->displayTarget = Ref<Image>(picture);
  // Both pictures are fetched now so the item can swap them on displayTarget later. The first is
  // the art the card already starts with.
  item->satelliteSVG = PanelStyle::vectorSprite("daily_seeded_loading");
  item->chestSVG = PanelStyle::vectorSprite("daily_seeded_prize");
  GameObject* timer = group("Timer", face);
  item->timerTextParent = Ref<GameObject>(timer);
  item->finishesInLabelText =
      Ref<Text>(PanelStyle::label("FinishesInLabel", timer->transform(), {500, 60}, {160, 55}, 44, PanelStyle::kInk));
  item->nextDayTimerText = Ref<Text>(PanelStyle::label("NextDayTimer", timer->transform(), {500, 70}, {160, -10},
                                                       PanelStyle::kBodySize, PanelStyle::kCoral));
  // The prize note covers the same area as the timer: it reaches from 90 down to -50, the two
  // timer lines from 85 to -45. Showing both groups would print one text over the other.
  GameObject* prize = group("Prize", face);
  item->prizeTextParent = Ref<GameObject>(prize);
  keyedLabel("PrizeNote", prize->transform(), {520, 140}, {160, 20}, 42, PanelStyle::kInk, "daily_seeded_prize_waiting");
  Button* open = PanelStyle::button("PlayDailyLeaderboardButton", face, "daily_seeded_leaderboards", PanelStyle::kTeal,
                                    {160, -130});
  open->onClick().connect([target = Ref<EventsListDailyLeaderboardItem>(item)] {
    if (EventsListDailyLeaderboardItem* pressed = target.get()) pressed->playDailyLeaderboardButtonWasPressed();
  });
  Image* badge = PanelStyle::art("PlayNow", face, "screens_badge", {170, 170}, {-400, 130});
  keyedLabel("PlayNowLabel", badge->transform(), {150, 80}, {0, 0}, 40, PanelStyle::kWhite, "events_play_now");
  item->playNowCallout = Ref<GameObject>(badge->gameObject());
  panel.dailyLeaderboardListItem = Ref<EventsListDailyLeaderboardItem>(item);
  row->setActive(false);
}

// In the event rows' place on a day between events: the coming event's picture, greyed, and when
// it starts.
void buildEmptyNote(EventsListPanel& panel, Transform* content) {
  // Built by hand instead of through dailyRowCard because its title box is larger, 560 by 150, and
  // sits lower to leave room for wording that wraps.
  GameObject* row = GameObject::create("EventsListEmptyNote", content);
  auto* note = row->addComponent<EventsListEmptyNote>();
  RectTransform* rect = row->addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kDailyRowHeight};
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kDailyRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  Transform* face = card->transform();
  note->nextEventPreview = Ref<Image>(PanelStyle::art("Preview", face, "", {300, 300}, {-300, 0}));
  keyedLabel("Title", face, {560, 150}, {160, 105}, PanelStyle::kTitleSize, PanelStyle::kInk, "events_none_title");
  Text* next = PanelStyle::label("NextEvent", face, {560, 190}, {160, -75}, PanelStyle::kBodySize, PanelStyle::kTeal);
  auto* dynamic = next->gameObject()->addComponent<LocalizedUIDynamicText>();
  // Starts on the nothing-scheduled wording, so the label already has a usable key before the note
  // is given a coming event.
  dynamic->key = EventsListEmptyNote::kNothingScheduledKey;
  note->nextEventText = Ref<LocalizedUIDynamicText>(dynamic);
  panel.emptyNote = Ref<EventsListEmptyNote>(note);
  row->setActive(false);
}

// Another row with its own card code: the picture is fixed and not stored, while the title and the
// star total are plain labels kept in the item, which supplies their text.
void buildHeroesJourneyRow(EventsListPanel& panel, Transform* content) {
  GameObject* row = GameObject::create("EventsListHeroesJourneyItem", content);
  auto* item = row->addComponent<EventsListHeroesJourneyItem>();
  RectTransform* rect = row->addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kDailyRowHeight};
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kDailyRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  Transform* face = card->transform();
  PanelStyle::art("Preview", face, "reward_crate", {260, 240}, {-300, 0});
  item->headerText =
      Ref<Text>(PanelStyle::label("Title", face, {540, 100}, {160, 130}, PanelStyle::kTitleSize, PanelStyle::kInk));
  PanelStyle::art("Star", face, "screens_star", {80, 80}, {30, 20});
  item->totalStarsCountLabel = Ref<Text>(
      PanelStyle::label("TotalStars", face, {300, 80}, {210, 20}, PanelStyle::kButtonLabelSize, PanelStyle::kInk));
  Button* open = PanelStyle::button("HeroesJourneyButton", face, "heroes_journey_play", PanelStyle::kTeal, {160, -130});
  open->onClick().connect([target = Ref<EventsListHeroesJourneyItem>(item)] {
    if (EventsListHeroesJourneyItem* pressed = target.get()) pressed->heroesJourneyEventButtonWasPressed();
  });
  panel.heroesJourneyItem = Ref<EventsListHeroesJourneyItem>(item);
  row->setActive(false);
}

// Unlike the other rows, this one has no item component. The panel itself holds the frame and the
// login icon and receives the press, so the handler captures the panel.
void buildLoginPrompt(EventsListPanel& panel, Transform* content) {
  GameObject* row = GameObject::create("GameSparksLoginFrame", content);
  RectTransform* rect = row->addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, 260};
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, 260}, {0, 0});
  card->color = PanelStyle::kCream;
  Transform* face = card->transform();
  keyedLabel("Prompt", face, {560, 200}, {-150, 0}, 44, PanelStyle::kInk, "events_login_prompt");
  Button* login = PanelStyle::button("GameSparksLoginButton", face, "events_login_button", PanelStyle::kTeal, {270, 0});
  login->onClick().connect([target = Ref<EventsListPanel>(&panel)] {
    if (EventsListPanel* list = target.get()) list->gameSparksLoginButtonWasPressed();
  });
  panel.gameSparksLogInIcon = Ref<Image>(PanelStyle::art("LoginIcon", login->transform(), "", {80, 80}, {-130, 6}));
  panel.gameSparksLoginFrame = Ref<GameObject>(row);
  row->setActive(false);
}

// Creates the list panel in two halves, the scrolling list and the locked note, which fill the
// same screen and are switched by the panel. The backdrop comes first so that the title and both
// halves draw over it.
void buildEventsList(Transform* root) {
  // Template names are global, so a second build of the screens keeps the row builder that is
  // already registered.
  if (!Templates::contains(EventsListPanel::kRowTemplate)) Templates::add(EventsListPanel::kRowTemplate, buildRow);
  RectTransform* rect = PanelStyle::fullScreen(EventsListPanel::kPanelName, root);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>();
  auto* bars = object->addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  bars->showBottomBarMapBackdrop = true;
  // The close button as well, for a player who looks for it at the top.
  bars->showClose = true;
  // The sky shows only between the bars, which draw under the panels: their map button leads back
  // from the list. The picture keeps the whole screen's size and is cut at the bars.
  RectTransform* window = PanelStyle::fullScreen("SkyWindow", rect->transform());
  // Offsets are measured from the parent's edges: a positive minimum lifts the bottom edge by 170
  // and a negative maximum lowers the top edge by 200.
  window->setOffsetMin({0, kListBottomBarHeight});
  window->setOffsetMax({0, -kListTopBarHeight});
  window->gameObject()->addComponent<RectMask2D>();
  Image* sky = PanelStyle::art("Backdrop", window->transform(), "events_list_backdrop", {1080, 1920}, {0, 0});
  RectTransform* skyRect = sky->gameObject()->getComponent<RectTransform>();
  skyRect->stretchToParent();
  // These offsets undo the window's own, -170 against 170 and 200 against -200, so the picture
  // gets back the full screen's size. Without them it would be squeezed into the window instead of
  // being cut by its mask.
  skyRect->setOffsetMin({0, -kListBottomBarHeight});
  skyRect->setOffsetMax({0, kListTopBarHeight});
  // The backdrop is only decoration and must not catch touches.
  sky->raycastTarget = false;
  auto* panel = object->addComponent<EventsListPanel>();
  keyedLabel("Title", rect->transform(), {900, 120}, {0, 660}, PanelStyle::kTitleSize, PanelStyle::kWhite,
             "events_title");

  GameObject* list = group("EventsList", rect->transform());
  panel->eventsListGroup = Ref<GameObject>(list);
  // The rows scroll between the title and the bottom bar: the list grows with the events running.
  RectTransform* view = PanelStyle::fullScreen("ListView", list->transform());
  // On a 1920 high screen the view is 1920 - 170 - 380 = 1370 high. The title is centred 660 above
  // the middle and 120 high, so it ends 360 from the top, 20 above the first row.
  view->setOffsetMin({0, kListBottomBarHeight});
  view->setOffsetMax({0, -kListTop});
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::create("ScrollContent", view->transform());
  // Anchored and pivoted at the top, so the content grows downwards and the first row stays in
  // place as rows are added. Its height of 0 is a placeholder that the size fitter replaces.
  content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {kRowWidth, 0};
  auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
  column->spacing = 40.0f;
  column->padding.bottom = 40;
  column->childAlignment = TextAnchor::UpperCenter;
  // The column positions rows but leaves their size alone, so each row must set its own height; an
  // event row that opens its leaderboard has to grow itself before the rows below move down.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // Makes the content as tall as its rows, which gives the scroll view its range. With just the
  // two daily rows showing, that is 420 + 40 + 420 + 40 bottom padding = 920, less than the 1370
  // view.
  content->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  panel->listContent = Ref<Transform>(content->transform());
  // The order of these five calls is the order of the fixed rows on screen: challenge,
  // leaderboard, empty note, journey, login prompt. Event rows added to the content later need a
  // sibling position to land between them.
  buildDailyChallengeRow(*panel, content->transform());
  buildDailyLeaderboardRow(*panel, content->transform());
  buildEmptyNote(*panel, content->transform());
  buildHeroesJourneyRow(*panel, content->transform());
  buildLoginPrompt(*panel, content->transform());

  GameObject* locked = group("Locked", rect->transform());
  panel->lockedGroup = Ref<GameObject>(locked);
  RectTransform* card = PanelStyle::card(locked->transform(), {PanelStyle::kCardWidth, 700});
  PanelStyle::art("Lock", card->transform(), "events_lock", {220, 220}, {0, 160});
  Text* note = PanelStyle::label("LockedNote", card->transform(), {780, 260}, {0, -150}, PanelStyle::kBodySize,
                                 PanelStyle::kInk);
  // Dynamic text, since the note has to name a level that is known only at run time; the panel
  // keeps the component so it can fill that in.
  auto* dynamic = note->gameObject()->addComponent<LocalizedUIDynamicText>();
  dynamic->key = "events_locked_note";
  panel->eventLockedNote = Ref<LocalizedUIDynamicText>(dynamic);
  // Both halves start off, so neither flashes up before the panel has decided which one applies.
  list->setActive(false);
  locked->setActive(false);
}

// A modal card over a backdrop that announces an event. The art named here is the standard set;
// the panel keeps the header, both decorations and the preview so that an event can bring its own
// pictures.
void buildCallout(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(EventCalloutPanel::kPanelName, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = rect->gameObject()->addComponent<EventCalloutPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1240});
  Transform* face = card->transform();
  // Centred 600 above the middle of a card that reaches 620 up, the 260 high header sticks out 110
  // over the card's top edge. The header text is created later, so it draws on top.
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
  // The icon is a child of the card, placed to the left of the button and not inside it. It is
  // stored together with its default sprite so the panel can put that picture back.
  panel->buttonImage = Ref<Image>(PanelStyle::art("ButtonIcon", face, "hud_nav_events", {110, 110}, {-200, -500}));
  panel->eventsIcon = PanelStyle::vectorSprite("hud_nav_events");
  go->onClick().connect([target = Ref<EventCalloutPanel>(panel)] {
    if (EventCalloutPanel* shown = target.get()) shown->calendarButtonWasPressed();
  });
}

// The second modal card, used both before and after event mode opens; the banner and info labels
// are plain so the panel can write the wording for either case.
void buildIntroduction(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(EventModeIntroductionPanel::kPanelName, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = rect->gameObject()->addComponent<EventModeIntroductionPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1000});
  Transform* face = card->transform();
  // The two headers have the same size and place and neither is switched off here, so the panel
  // has to pick one before the card is seen.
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

// All three panels become siblings under the same root, and the two modal cards are created after
// the list so that they draw above it.
void EventsScreensBuilder::build(Transform* interfaceRoot) {
  buildEventsList(interfaceRoot);
  buildCallout(interfaceRoot);
  buildIntroduction(interfaceRoot);
}

}  // namespace carom
