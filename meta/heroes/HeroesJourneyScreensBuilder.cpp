/*
 * Assembles the interface objects of the heroes journey in code and hands each component the Refs
 * it later switches or fills. build makes the journey screen and the info panel under one root,
 * registering the row and level button templates before it instantiates them. The map tab is added
 * separately, to a given coming-soon section. Press handlers hold Refs and only forward to a
 * method of the component, so the decisions stay there. Parts that depend on state are grouped
 * under one object, which lets a single setActive switch them together.
 */
#include "meta/heroes/HeroesJourneyScreensBuilder.h"

#include <string>

#include "meta/heroes/HeroesJourneyInfoPanel.h"
#include "meta/heroes/HeroesJourneyLevelButton.h"
#include "meta/heroes/HeroesJourneyMapSection.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "meta/heroes/HeroesJourneyWorldFrame.h"
#include "meta/map/StarController.h"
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
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/controls/BasicFillImageRectangle.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kRowWidth = 960.0f;
constexpr float kButtonSize = 160.0f;
constexpr int kButtonColumns = 5;
// A row of a twenty-level world: header, bar and four lines of five buttons.
constexpr float kTwentyLevelRowHeight = 1020.0f;
constexpr float kCompletedRowHeight = 520.0f;

// Makes a label whose wording is not passed in: only the key is given, to a LocalizedUIText on the
// same object.
Text* keyed(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
            const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// Makes a parent that draws nothing itself, so that several children can be shown or hidden with
// one call.
GameObject* group(const std::string& name, Transform* parent) {
  return PanelStyle::fullScreen(name, parent)->gameObject();
}

StarController* star(Transform* parent, Vector2 at) {
  Image* empty = PanelStyle::art("Star", parent, "screens_star_empty", {44, 44}, at);
  // The full star is a child of the empty one, so it moves and hides with it. The controller sits
  // on the empty star, and switching its object off therefore removes both.
  Image* full = PanelStyle::art("Full", empty->transform(), "screens_star", {44, 44}, {0, 0});
  auto* controller = empty->gameObject()->addComponent<StarController>();
  controller->emptyStar = Ref<Image>(empty);
  controller->fullStar = Ref<GameObject>(full->gameObject());
  return controller;
}

void buildLevelButton(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kButtonSize, kButtonSize};
  auto* button = root.addComponent<HeroesJourneyLevelButton>();
  // The face is 150 square and raised by 8, so its lower edge is at -67. Stars centred at -56 are
  // 44 high, reach down to -78 and straddle that edge.
  Image* face = PanelStyle::art("Face", rect->transform(), "ui_button", {kButtonSize - 10, kButtonSize - 10}, {0, 8});
  face->color = PanelStyle::kTeal;
  auto* press = root.addComponent<Button>();
  press->onClick().connect([target = Ref<HeroesJourneyLevelButton>(button)] {
    if (HeroesJourneyLevelButton* pressed = target.get()) pressed->levelButtonWasPressed();
  });
  button->levelNumberLabel =
      Ref<Text>(PanelStyle::label("Level", face->transform(), {130, 52}, {0, 2}, 40, PanelStyle::kWhite));
  // Pushed from left to right, which matters because updateDisplay takes index 0 as star 1. At 46
  // apart, stars 44 wide leave a gap of 2.
  for (const float x : {-46.0f, 0.0f, 46.0f})
    button->stars.push_back(Ref<StarController>(star(rect->transform(), {x, -56})));
  // Takes the place of the middle star. It starts hidden, and updateDisplay shows either this one
  // or the three ordinary stars.
  StarController* hero = star(rect->transform(), {0, -56});
  hero->gameObject()->setActive(false);
  button->heroStar = Ref<StarController>(hero);
  Image* doc = PanelStyle::art("DocLevelIndicator", rect->transform(), "screens_docblock", {56, 56}, {58, 50});
  // Hidden until configure finds that the level has the marker.
  doc->gameObject()->setActive(false);
  button->docLevelIndicator = Ref<GameObject>(doc->gameObject());
}

void buildWorldFrame(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kRowWidth, kTwentyLevelRowHeight};
  auto* frame = root.addComponent<HeroesJourneyWorldFrame>();
  frame->frameRect = Ref<RectTransform>(rect);
  // The list's column controls the width and height of its children, so the row states its size
  // here; sizeDelta alone would be overridden.
  auto* layout = root.addComponent<LayoutElement>();
  layout->preferredWidth = kRowWidth;
  layout->preferredHeight = kTwentyLevelRowHeight;
  frame->frameLayout = Ref<LayoutElement>(layout);
  frame->worldCompletedHeight = kCompletedRowHeight;
  // Pairs a number of levels with a row height. Ten levels need two button lines: 230 above the
  // grid, two cells of 180 and a gap of 12 make 602, which fits in 680.
  frame->frameSizeConfigs = {{20, kTwentyLevelRowHeight}, {10, 680.0f}, {30, 1360.0f}};
  Image* card = PanelStyle::art("Card", rect->transform(), "ui_card", {kRowWidth, kTwentyLevelRowHeight}, {0, 0});
  card->color = PanelStyle::kCream;
  // Stretched so that the card follows the row when its height changes, for instance from 1020 to
  // the completed 520.
  card->gameObject()->getComponent<RectTransform>()->stretchToParent();
  frame->worldNameLabel = Ref<Text>(
      PanelStyle::label("WorldName", rect->transform(), {860, 100}, {0, 0}, PanelStyle::kTitleSize, PanelStyle::kInk));
  RectTransform* title = frame->worldNameLabel->gameObject()->getComponent<RectTransform>();
  // Anchored to the top edge, so the name stays 70 below it whatever the height of the row. The
  // bar, its star and the button grid are anchored the same way.
  title->anchorMin = title->anchorMax = {0.5f, 1.0f};
  title->setAnchoredPosition({0, -70});

  GameObject* progress = group("Progress", rect->transform());
  frame->progressDisplayParent = Ref<GameObject>(progress);
  RectTransform* back = RectTransform::create("Back", progress->transform());
  back->anchorMin = back->anchorMax = {0.5f, 1.0f};
  back->sizeDelta = {600, 44};
  back->setAnchoredPosition({40, -170});
  Image* backArt = PanelStyle::art("BackArt", back->transform(), "ui_card", {600, 44}, {0, 0});
  backArt->color = PanelStyle::kNight;
  // The bar is given rects and not images. The gold art is stretched over this rect, so resizing
  // the rect is enough to resize the visible fill.
  RectTransform* front = RectTransform::create("Front", back->transform());
  front->sizeDelta = {600, 44};
  Image* frontArt = PanelStyle::art("FrontArt", front->transform(), "ui_card", {600, 44}, {0, 0});
  frontArt->color = PanelStyle::kGold;
  frontArt->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* bar = back->gameObject()->addComponent<BasicFillImageRectangle>();
  bar->imageBack = Ref<RectTransform>(back);
  bar->imageFront = Ref<RectTransform>(front);
  frame->starProgressSlider = Ref<BasicFillImageRectangle>(bar);
  Image* barStar = PanelStyle::art("BarStar", progress->transform(), "screens_star", {80, 80}, {0, 0});
  RectTransform* barStarRect = barStar->gameObject()->getComponent<RectTransform>();
  barStarRect->anchorMin = barStarRect->anchorMax = {0.5f, 1.0f};
  // The bar is 600 wide and centred at 40, so it starts at -260. The star is 80 wide and ends at
  // -280, which leaves a gap of 20.
  barStarRect->setAnchoredPosition({-320, -170});
  // Added to the bar after the fill, so it follows the fill in sibling order.
  Text* count = PanelStyle::label("StarProgress", back->transform(), {300, 60}, {0, 0}, 44, PanelStyle::kWhite);
  frame->starProgressLabel = Ref<Text>(count);

  GameObject* buttons = group("WorldButtons", rect->transform());
  frame->worldButtons = Ref<GameObject>(buttons);
  RectTransform* grid = RectTransform::create("Buttons", buttons->transform());
  grid->anchorMin = grid->anchorMax = {0.5f, 1.0f};
  // With the pivot at the top, the grid hangs from 230 below the row's edge and grows downward. A
  // central pivot would push half of it up over the bar.
  grid->pivot = {0.5f, 1.0f};
  // Gives a width of 900. Five buttons of 160 with four gaps of 16 take 864, so a full line fits.
  grid->sizeDelta = {kRowWidth - 60, 720};
  grid->setAnchoredPosition({0, -230});
  auto* cells = grid->gameObject()->addComponent<GridLayoutGroup>();
  // The extra 20 in height leaves room for the stars under the face. Four lines take 4 x 180 + 3 x
  // 12 = 756, so a twenty-level grid ends at 986 in a row of 1020.
  cells->cellSize = {kButtonSize, kButtonSize + 20};
  cells->spacing = {16, 12};
  cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  cells->constraintCount = kButtonColumns;
  cells->childAlignment = TextAnchor::UpperCenter;
  // Points at the grid itself and not at the WorldButtons group, because only direct children of
  // the grid are placed in cells.
  frame->buttonParent = Ref<Transform>(grid->transform());

  GameObject* done = group("Completed", rect->transform());
  frame->progressCompleteParent = Ref<GameObject>(done);
  PanelStyle::art("Trophy", done->transform(), "reward_crate", {200, 180}, {-250, -20});
  keyed("AllStars", done->transform(), {540, 90}, {120, 40}, PanelStyle::kBodySize, PanelStyle::kTeal,
        "heroes_journey_all_stars");
  frame->completionLabel = Ref<Text>(PanelStyle::label("Completion", done->transform(), {400, 80}, {120, -60},
                                                       PanelStyle::kBodySize, PanelStyle::kInk));
  Button* claim =
      PanelStyle::button("ClaimButton", done->transform(), "heroes_journey_claim", PanelStyle::kCoral, {120, -90});
  claim->onClick().connect([target = Ref<HeroesJourneyWorldFrame>(frame)] {
    if (HeroesJourneyWorldFrame* pressed = target.get()) pressed->claimButtonWasPressed();
  });
  frame->claimButton = Ref<Button>(claim);
  // A new row starts with its progress part showing and this part hidden.
  done->setActive(false);
}

void buildJourneyScreen(Transform* root) {
  // The check lets the screen be built again, say for another root, without adding a template
  // twice. Both templates must be there before the instantiate calls further down.
  if (!Templates::contains(HeroesJourneyScreensBuilder::kRowTemplate))
    Templates::add(HeroesJourneyScreensBuilder::kRowTemplate, buildWorldFrame);
  if (!Templates::contains(HeroesJourneyScreensBuilder::kButtonTemplate))
    Templates::add(HeroesJourneyScreensBuilder::kButtonTemplate, buildLevelButton);
  RectTransform* rect = PanelStyle::fullScreen(HeroesJourneyPanel::kPanelName, root);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>();
  Image* sky = PanelStyle::art("Backdrop", rect->transform(), "events_list_backdrop", {1080, 1920}, {0, 0});
  sky->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* panel = object->addComponent<HeroesJourneyPanel>();
  // After the panel, so it applies the panel's choice of close button.
  auto* bars = object->addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  panel->buttonTwiddler = Ref<PanelUIButtonTwiddler>(bars);
  keyed("Title", rect->transform(), {900, 120}, {0, 680}, PanelStyle::kTitleSize, PanelStyle::kWhite,
        "heroes_journey_title");

  RectTransform* view = PanelStyle::fullScreen("ScrollView", rect->transform());
  // The list leaves 330 free at the top for the title and 60 at the bottom. On a screen 1920 high
  // that makes a view of 1530.
  view->setOffsetMax({0, -330});
  view->setOffsetMin({0, 60});
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::create("Content", view->transform());
  // Anchor and pivot both sit at the top, which is why panelDidMoveIn can return to the start of
  // the list by setting the position to zero.
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {kRowWidth, 0};
  auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
  column->spacing = 40.0f;
  column->childAlignment = TextAnchor::UpperCenter;
  // The column takes each row's size from its LayoutElement. Forced expansion is off on the next
  // line, so spare room does not stretch the rows past their preferred size.
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // Supplies the content height, which was left at 0 above. Rows of 1020 and 520 with a gap of 40
  // give 1580, and that decides how far the list can scroll.
  content->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  panel->scrollRect = Ref<ScrollRect>(scroll);
  // The view stands still while the content moves, so distances measured from it change as the
  // list scrolls. The content would move along with its rows and be no use for culling.
  panel->centre = Ref<RectTransform>(view);

  // These two instances are the models that the panel's bootstrap hands to its pools. They are
  // switched off below, so neither takes a place in the list.
  GameObject* row = instantiate(HeroesJourneyScreensBuilder::kRowTemplate, content->transform());
  panel->worldFrameTemplate = Ref<HeroesJourneyWorldFrame>(row->getComponent<HeroesJourneyWorldFrame>());
  GameObject* button = instantiate(HeroesJourneyScreensBuilder::kButtonTemplate, content->transform());
  panel->levelButtonTemplate = Ref<HeroesJourneyLevelButton>(button->getComponent<HeroesJourneyLevelButton>());
  row->setActive(false);
  button->setActive(false);

  // Built after the title and the list, which puts the cover behind them in creation order and
  // last among the siblings.
  GameObject* cover = group("FirstTimeLoadOverlay", rect->transform());
  Image* shade = PanelStyle::backdrop(cover->transform());
  (void)shade;
  keyed("Loading", cover->transform(), {800, 120}, {0, 0}, PanelStyle::kTitleSize, PanelStyle::kWhite,
        "heroes_journey_loading");
  // Starts hidden; panelWillMoveIn decides for each showing whether it is needed.
  cover->setActive(false);
  panel->firstTimeLoadOverlay = Ref<GameObject>(cover);
}

void buildInfoPanel(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(HeroesJourneyInfoPanel::kPanelName, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = rect->gameObject()->addComponent<HeroesJourneyInfoPanel>();
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1000});
  Transform* face = card->transform();
  keyed("Title", face, {800, 120}, {0, 380}, PanelStyle::kTitleSize, PanelStyle::kCoral, "heroes_journey_title");
  PanelStyle::art("Picture", face, "reward_crate", {260, 240}, {0, 190});

  // This group and NotOpenInfo fill the same part of the card and are both built active.
  // updatePanelState has to run before the panel is seen, to leave just one of them on.
  GameObject* open = group("CalloutInfo", face);
  panel->calloutInfoPanel = Ref<GameObject>(open);
  keyed("Info", open->transform(), {780, 300}, {0, -120}, PanelStyle::kBodySize, PanelStyle::kInk,
        "heroes_journey_info_open");
  PanelStyle::button("PlayModeButton", open->transform(), "heroes_journey_play", PanelStyle::kTeal, {0, -390})
      ->onClick()
      .connect([target = Ref<HeroesJourneyInfoPanel>(panel)] {
        if (HeroesJourneyInfoPanel* shown = target.get()) shown->playModeButtonWasPressed();
      });

  GameObject* closed = group("NotOpenInfo", face);
  panel->notOpenInfoPanel = Ref<GameObject>(closed);
  keyed("Info", closed->transform(), {780, 360}, {0, -150}, PanelStyle::kBodySize, PanelStyle::kInk,
        "heroes_journey_info_closed");
}

}  // namespace

void HeroesJourneyScreensBuilder::addMapTab(GameObject& comingSoonSection) {
  // A second call for the same section stops here, so the tab and its press handler are not
  // doubled.
  if (comingSoonSection.getComponent<HeroesJourneyMapSection>() != nullptr) return;
  auto* tab = comingSoonSection.addComponent<HeroesJourneyMapSection>();
  RectTransform* root = RectTransform::create("HeroesJourneyTab", comingSoonSection.transform());
  root->sizeDelta = {620, 560};
  root->setAnchoredPosition({-760, 80});
  tab->heroesJourneyTabParent = Ref<GameObject>(root->gameObject());
  Image* card = PanelStyle::art("Card", root->transform(), "ui_card", {620, 560}, {0, 0});
  tab->mapSectionBackground = Ref<Image>(card);
  tab->defaultBackground = PanelStyle::vectorSprite("ui_card");
  tab->heroesJourneyActiveBackground = PanelStyle::vectorSprite("ui_card");
  card->color = PanelStyle::kCream;
  keyed("Title", root->transform(), {560, 100}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kCoral, "heroes_journey_title");
  // The soon and open texts stand at the same spot, and so do the two icons below. refresh keeps
  // one of each pair visible.
  GameObject* soon = group("ComingSoon", root->transform());
  keyed("Soon", soon->transform(), {560, 120}, {0, 90}, 44, PanelStyle::kInk, "heroes_journey_map_soon");
  tab->comingSoonTabParent = Ref<GameObject>(soon);
  GameObject* info = group("Info", root->transform());
  keyed("Open", info->transform(), {560, 120}, {0, 90}, 44, PanelStyle::kInk, "heroes_journey_map_open");
  tab->heroesJourneyInfoParent = Ref<GameObject>(info);
  // One button serves both states; its handler asks the controller at the time of the press where
  // to go.
  Button* enter = PanelStyle::button("HeroesJourneyMapButton", root->transform(), "heroes_journey_play", PanelStyle::kTeal, {0, -170});
  enter->onClick().connect([target = Ref<HeroesJourneyMapSection>(tab)] {
    if (HeroesJourneyMapSection* pressed = target.get()) pressed->heroesJourneyMapButtonWasPressed();
  });
  Image* question = PanelStyle::art("QuestionIcon", root->transform(), "reward_crate", {150, 140}, {0, -30});
  tab->buttonQuestionIcon = Ref<GameObject>(question->gameObject());
  Image* play = PanelStyle::art("PlayIcon", root->transform(), "screens_star", {150, 150}, {0, -30});
  tab->buttonPlayIcon = Ref<GameObject>(play->gameObject());
  // Runs once all Refs are set. A refresh started by onEnable before that point would have had no
  // objects to switch.
  tab->refresh();
}

void HeroesJourneyScreensBuilder::build(Transform* interfaceRoot) {
  buildJourneyScreen(interfaceRoot);
  buildInfoPanel(interfaceRoot);
}

}  // namespace carom
