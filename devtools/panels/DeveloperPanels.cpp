/*
 * Builds the developer panels in code and places them under one root, together with a "DEV" button
 * that opens the main one. build first registers a recipe function for each template name, then
 * instantiates the panels by name. Recipes for panels with lists instantiate smaller templates
 * inside themselves, so registration has to come first. A panel recipe lays out a card, adds the
 * components that run the panel and hands them references to the labels, buttons and scroll views
 * they use.
 */
#include "devtools/panels/DeveloperPanels.h"

#include <string>

#include "devtools/cheats/FreeStuffButton.h"
#include "devtools/panels/CloudDetailsPanel.h"
#include "devtools/panels/DeveloperBuild.h"
#include "devtools/panels/LoadEventTestButton.h"
#include "devtools/panels/LoadEventTestGrid.h"
#include "devtools/progression/GameProgressionLevelDisplay.h"
#include "devtools/progression/GameProgressionPanel.h"
#include "devtools/widgets/DebugColorblindButton.h"
#include "devtools/widgets/DebugItem.h"
#include "devtools/widgets/DebugLanguageScreen.h"
#include "devtools/widgets/SpinningFilledImage.h"
#include "devtools/widgets/TapLoggers.h"
#include "devtools/widgets/WebDebugLogger.h"
#include "levels/palette/PaletteSwapTestPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"

namespace carom {
namespace {

// The tall card's art keeps its 9:13 aspect.
constexpr Vector2 kCard{1000, 1444};
// 722 - 150 = 572 above the card's centre, which leaves a gap of 30 under the title, whose box
// ends at 602.
constexpr float kGridTop = kCard.y / 2 - 150;
// Three of these and two gaps of 8 take 3 * 300 + 2 * 8 = 916, which fits the 960 width of the
// grid view.
constexpr Vector2 kCell{300, 100};
constexpr int kCaptionSize = 30;
// This name and the next two are used both to register a small template and to instantiate it
// inside a panel's recipe, so both uses must share the constant.
constexpr const char* kListButton = "DeveloperListButton";
constexpr const char* kProgressionDisplay = "GameProgressionLevelDisplay";
constexpr const char* kLanguageButton = "DebugLanguageButton";

// A button with an English caption of its own (developer panels are not translated).
Button* devButton(const std::string& name, Transform* parent, const std::string& caption, Rgba colour) {
  Button* button = PanelStyle::button(name, parent, "", colour, {0, 0});
  // Replaces the size the button was made with. Callers that want another size set it after this
  // function returns, and the caption's box as well if it should follow.
  button->gameObject()->getComponent<RectTransform>()->sizeDelta = kCell;
  // For a cell 100 high the pill is 100 * 340 / 140 = 242.9 wide, so the caption's box comes out
  // at 218.9 by 84, well inside the 300 of the cell.
  Text* label = button->gameObject()->getComponentInChildren<Text>(true);
  // The pill is drawn at its art's 340:140, so the caption keeps inside that width.
  label->gameObject()->getComponent<RectTransform>()->sizeDelta = {kCell.y * 340.0f / 140.0f - 24, kCell.y - 16};
  label->fontSize = kCaptionSize;
  label->text = caption;
  return button;
}

// Centred 722 - 80 = 642 above the card's centre, so the 80-high box covers 602 to 682, below the
// card's edge at 722.
Text* devTitle(Transform* card, const char* text) {
  Text* title = ScreenCards::boldLabel("Title", card, {860, 80}, {0, kCard.y / 2 - 80}, 56, text);
  title->color = PanelStyle::kTeal;
  return title;
}

// A grid of cells below the title that scrolls when it holds more than fits.
RectTransform* scrollingGrid(Transform* card, float top, float height, Vector2 cell, ScrollRect** scroll = nullptr) {
  RectTransform* view = RectTransform::create("View", card);
  view->anchorMin = view->anchorMax = {0.5f, 0.5f};
  view->sizeDelta = {kCard.x - 40, height};
  // The caller gives the top edge, so half the height comes off to find the centre: the main
  // panel's grid has 572 - 1124 / 2 = 10 and covers 572 down to -552.
  view->setAnchoredPosition({0, top - height / 2});
  // Clips the rows that have scrolled past the edges, which would otherwise be drawn over the
  // title and the rest of the card.
  view->gameObject()->addComponent<RectMask2D>();
  RectTransform* content = RectTransform::create("Content", view->transform());
  // Anchor and pivot are both at the top edge, so the content grows downwards when its height
  // changes and the first row stays at the top.
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {kCard.x - 40, height};
  content->setAnchoredPosition({0, 0});
  auto* grid = content->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {8, 8};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // With three columns and gaps of 8, a cell wider than (960 - 16) / 3 = 314 would run out of the
  // view.
  grid->constraintCount = 3;
  grid->childAlignment = TextAnchor::UpperCenter;
  // Replaces the starting height with what the rows need: 36 cells of 100 make 12 rows, 12 * 100 +
  // 11 * 8 = 1288, so a view 1124 high has 164 left to scroll.
  auto* fitter = content->gameObject()->addComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scrolling = view->gameObject()->addComponent<ScrollRect>();
  scrolling->content = Ref<RectTransform>(content);
  scrolling->viewport = Ref<RectTransform>(view);
  scrolling->horizontal = false;
  // Optional output for a caller whose component works with the ScrollRect itself, as the event
  // grid's does; others leave it null.
  if (scroll) *scroll = scrolling;
  return content;
}

// The common frame of the panels: it puts the card and the close control on the root and returns
// the card, so that callers hang their content on the card and not on the root.
RectTransform* devCard(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, kCard, true);
  root.addComponent<CloseButtonPanelControl>();
  return card;
}

// One FreeStuffButton on the root serves the cheat buttons and owns the changing labels. The
// buttons at the end of the grid, from "progression" on, work without it: they open a panel, send
// the log or carry a component of their own.
void buildDeveloperPanel(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Developer");
  auto* cheats = root.addComponent<FreeStuffButton>();
  Transform* grid = scrollingGrid(card, kGridTop, kCard.y - 320, kCell)->transform();
  using Operation = void (FreeStuffButton::*)();
  // Makes a button in the grid, binds it to a member of the shared FreeStuffButton and returns its
  // label. The result matters only for captions that change later; the other calls drop it.
  const auto add = [&](const char* name, const char* caption, Operation operation, Rgba colour = PanelStyle::kTeal) {
    Button* button = devButton(name, grid, caption, colour);
    ScreenCards::bind(button, cheats, operation);
    return Ref<Text>(button->gameObject()->getComponentInChildren<Text>(true));
  };
  add("CoinsButton", "2000 coins", &FreeStuffButton::stuffButtonWasPressed, PanelStyle::kGold);
  // These four start with an empty caption, because refreshLabels writes their text each time the
  // panel moves in. Without the stored Ref the button would stay blank.
  cheats->unlockNextText = add("OneStarButton", "", &FreeStuffButton::oneStarLevelButtonWasPressed);
  cheats->unlockLotsText = add("OneStarLotsButton", "", &FreeStuffButton::oneStarTwoHundredLevelsButtonPressed);
  cheats->lockToCenter = add("CenterLockButton", "", &FreeStuffButton::toggleCenterLock);
  cheats->interstitialText = add("InterstitialsButton", "", &FreeStuffButton::toggleInterstitials);
  add("IngredientsButton", "10 of each ingredient", &FreeStuffButton::ingredientsButtonWasPressed, PanelStyle::kGold);
  add("PatternsButton", "unlock patterns", &FreeStuffButton::unlockAllPatternsWasPressed, PanelStyle::kGold);
  add("CraftAllButton", "craft every pattern", &FreeStuffButton::unlockAllWumblesWasPressed, PanelStyle::kGold);
  add("ResetLevelsButton", "reset levels", &FreeStuffButton::resetLevels, PanelStyle::kCoral);
  add("ResetDailyButton", "reset daily challenge", &FreeStuffButton::resetDailyChallenge, PanelStyle::kCoral);
  add("ResetGiftButton", "reset free gift", &FreeStuffButton::resetDailyRune, PanelStyle::kCoral);
  add("LockGiftButton", "lock free gift", &FreeStuffButton::lockFreeGift, PanelStyle::kCoral);
  add("ResetAdOffersButton", "reset advert offers", &FreeStuffButton::resetAdOffers, PanelStyle::kCoral);
  // Static operations are plain functions with no object to bind, so they connect straight to the
  // click signal instead of going through bind.
  const auto addStatic = [&](const char* name, const char* caption, void (*operation)()) {
    devButton(name, grid, caption, PanelStyle::kTeal)->onClick().connect(operation);
  };
  addStatic("UnlockPowerupsButton", "unlock powerups", &FreeStuffButton::unlockPowerups);
  addStatic("LockPowerupsButton", "lock powerups", &FreeStuffButton::lockPowerups);
  addStatic("UnlockPromosButton", "unlock promotions", &FreeStuffButton::unlockPromos);
  add("NoFriendsButton", "no friends", &FreeStuffButton::noFriends);
  add("ClearEventsButton", "clear event data", &FreeStuffButton::clearEventData, PanelStyle::kCoral);
  add("LanguageButton", "language", &FreeStuffButton::languageMenuButtonWasPressed);
  add("EventTestButton", "event test grid", &FreeStuffButton::testEvent, PanelStyle::kNight);
  add("PaletteSwapsButton", "palette swaps", &FreeStuffButton::testPaletteSwaps, PanelStyle::kNight);
  add("EditToolButton", "level editor", &FreeStuffButton::loadEditTool, PanelStyle::kNight);
  add("CloudDetailsButton", "cloud details", &FreeStuffButton::loadCloudDetails, PanelStyle::kNight);
  add("CloudConnectButton", "login chooser", &FreeStuffButton::loadCloudConnect, PanelStyle::kNight);
  add("AdDebugButton", "advert debug screen", &FreeStuffButton::showAdNetworkDebugPanel, PanelStyle::kNight);
  add("RunAllTestsButton", "run all tests", &FreeStuffButton::runAllTestsButton, PanelStyle::kNight);
  const auto open = [&](const char* name, const char* caption, const char* panel) {
    // The handler outlives this function, so it captures the name pointer by value. That pointer
    // must stay valid as long as the button does, which holds for the constants passed below.
    devButton(name, grid, caption, PanelStyle::kNight)->onClick().connect([panel] { MenuController::showUI(panel); });
  };
  open("ProgressionButton", "progression", GameProgressionPanel::kPanelName);
  open("DeveloperLanguagesButton", "developer languages", DebugLanguageScreen::kPanelName);
  open("TapTimingButton", "tap timing", DeveloperPanels::kTapTimingPanel);
  devButton("UploadLogButton", grid, "upload log", PanelStyle::kNight)->onClick().connect([] {
    WebDebugLogger::sendCurrentLog();
  });
  // The caption is left empty and the label is handed to the component on the button itself, which
  // also receives the click.
  Button* vision = devButton("ColorblindButton", grid, "", PanelStyle::kNight);
  auto* cycle = vision->gameObject()->addComponent<DebugColorblindButton>();
  cycle->label = Ref<Text>(vision->gameObject()->getComponentInChildren<Text>(true));
  ScreenCards::bind(vision, cycle, &DebugColorblindButton::CycleButtonWasPressed);
  // Placed on the card and not in the grid, so it stays put while the buttons scroll: it is
  // centred at -722 + 80 = -642, below the grid's end at -552. refreshAdState writes its text.
  Text* state = PanelStyle::label("AdState", card, {860, 80}, {0, -kCard.y / 2 + 80}, 28, PanelStyle::kInk);
  cheats->debugLabel = Ref<Text>(state);
}

void buildCloudDetails(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Cloud details");
  auto* panel = root.addComponent<CloudDetailsPanel>();
  // The box is 900 by 1084 around a centre at 20, so it ends at 20 - 542 = -522, just above the
  // refresh button, whose top is at -592 + 50 = -542.
  Text* details = PanelStyle::label("DetailsText", card, {kCard.x - 100, kCard.y - 360}, {0, 20}, 36, PanelStyle::kInk);
  details->alignment = TextAnchor::UpperLeft;
  panel->DetailsText = Ref<Text>(details);
  ScreenCards::bind(devButton("RefreshButton", card, "refresh", PanelStyle::kTeal), panel,
                    &CloudDetailsPanel::RefreshButtonWasPressed);
  // The button went straight into bind without a variable, so it is found again by its name; this
  // string must match the one given to devButton above.
  card->find("RefreshButton")->gameObject()->getComponent<RectTransform>()->setAnchoredPosition({0, -kCard.y / 2 + 130});
}

// A grid cell, not a panel: the root is the button itself, without card or close control, and its
// label and click are wired here so that an instance comes ready to use.
void buildEventTestButton(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kCell;
  auto* face = root.addComponent<Image>();
  face->sprite = PanelStyle::vectorSprite("ui_button");
  auto* button = root.addComponent<Button>();
  button->colors.selectedColor = PanelStyle::kGold;
  auto* test = root.addComponent<LoadEventTestButton>();
  Text* label = PanelStyle::label("Label", root.transform(), {kCell.x - 20, kCell.y - 10}, {0, 0}, 24, Rgba::black());
  test->label = Ref<Text>(label);
  ScreenCards::bind(button, test, &LoadEventTestButton::buttonWasPressed);
}

void buildEventTestGrid(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Event test grid");
  auto* grid = root.addComponent<LoadEventTestGrid>();
  Button* filter = devButton("FilterButton", card, "", PanelStyle::kGold);
  // The wide button needs both of its boxes changed: this one for the pill and the label's below,
  // which devButton left at 218.9 wide.
  filter->gameObject()->getComponent<RectTransform>()->sizeDelta = {700, 100};
  // The wide pill: button art keeps its own aspect.
  filter->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("options_pill");
  filter->gameObject()->getComponent<RectTransform>()->setAnchoredPosition({0, kGridTop - 40});
  Text* filterLabel = filter->gameObject()->getComponentInChildren<Text>(true);
  filterLabel->gameObject()->getComponent<RectTransform>()->sizeDelta = {680, 76};
  grid->filterButtonLabel = Ref<Text>(filterLabel);
  ScreenCards::bind(filter, grid, &LoadEventTestGrid::filterToggleWasPressed);
  ScrollRect* scroll = nullptr;
  // The filter button reaches down to 532 - 50 = 482, so this grid starts at 572 - 100 = 472 and,
  // being 1114 high, ends at -642.
  RectTransform* content = scrollingGrid(card, kGridTop - 100, kCard.y - 330, kCell, &scroll);
  grid->scrollRect = Ref<ScrollRect>(scroll);
  // Looked up by template name, so the event button's recipe has to be registered before this
  // panel is instantiated.
  GameObject* buttonTemplate = instantiate(LoadEventTestButton::kTemplate, content->transform());
  buttonTemplate->setName("EventButton");
  grid->templateButton = Ref<LoadEventTestButton>(buttonTemplate->getComponent<LoadEventTestButton>());
}

// A pooled list button: built from its recipe so that the pool can clone it.
void buildListButton(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = kCell;
  auto* face = root.addComponent<Image>();
  face->sprite = PanelStyle::vectorSprite("ui_button");
  face->color = PanelStyle::kTeal;
  root.addComponent<Button>()->colors.selectedColor = PanelStyle::kGold;
  // The template has this one Text, which lets buildLanguageButton find it by type instead of by
  // name.
  Text* label = PanelStyle::label("Label", root.transform(), {kCell.x - 20, kCell.y - 16}, {0, 0}, 26, PanelStyle::kWhite);
  label->fontStyle = kFontBold;
}

void buildPaletteSwaps(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Palette swaps");
  auto* panel = root.addComponent<PaletteSwapTestPanel>();
  // 1444 - 400 = 1044 high, so the grid ends at 572 - 1044 = -472 and leaves room for the clear
  // button, whose top edge is at -592 + 50 = -542.
  Transform* grid = scrollingGrid(card, kGridTop, kCard.y - 400, kCell)->transform();
  GameObject* buttonTemplate = instantiate(kListButton, grid);
  buttonTemplate->setName("PaletteButton");
  panel->buttonTemplate = Ref<Button>(buttonTemplate->getComponent<Button>());
  Button* clear = devButton("ClearButton", card, "clear palettes", PanelStyle::kCoral);
  clear->gameObject()->getComponent<RectTransform>()->setAnchoredPosition({0, -kCard.y / 2 + 130});
  panel->clearButton = Ref<Button>(clear);
}

// Hangs from the top centre of its parent. Its width, 1000 - 120 = 880, equals that of the content
// in buildProgression, so the two have to be changed together.
void buildProgressionDisplay(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = {kCard.x - 120, GameProgressionLevelDisplay::kLineHeight};
  auto* display = root.addComponent<GameProgressionLevelDisplay>();
  RectTransform* textRect = RectTransform::create("Lines", root.transform());
  // The text sits on a stretched child, so it follows the display's size if that is changed later.
  textRect->stretchToParent();
  auto* text = textRect->gameObject()->addComponent<Text>();
  text->fontSize = 30;
  text->alignment = TextAnchor::UpperLeft;
  text->raycastTarget = false;
  display->label = Ref<Text>(text);
}

// Sets up a scroll view like scrollingGrid, but without a layout group or fitter. The content
// starts as high as the view, 1444 - 260 = 1184, and placing the displays or making it longer is
// left to the panel's component, which is given the content for it.
void buildProgression(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Game progression");
  auto* panel = root.addComponent<GameProgressionPanel>();
  RectTransform* view = RectTransform::create("View", card);
  view->anchorMin = view->anchorMax = {0.5f, 0.5f};
  view->sizeDelta = {kCard.x - 80, kCard.y - 260};
  // Centred at -60, the 1184-high view covers 532 down to -652, clear of the title above and
  // inside the card's lower edge at -722.
  view->setAnchoredPosition({0, -60});
  view->gameObject()->addComponent<Image>()->color = PanelStyle::kNight;
  view->gameObject()->addComponent<RectMask2D>();
  RectTransform* content = RectTransform::create("Content", view->transform());
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {kCard.x - 120, kCard.y - 260};
  content->setAnchoredPosition({0, 0});
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  scroll->horizontal = false;
  // The same content goes to the ScrollRect and to the panel; if they differed, what the panel
  // fills in would not be what scrolls.
  panel->content = Ref<RectTransform>(content);
  GameObject* display = instantiate(kProgressionDisplay, content->transform());
  display->setName("LevelDisplay");
  panel->templateDisplay = Ref<GameProgressionLevelDisplay>(display->getComponent<GameProgressionLevelDisplay>());
}

// The layers share one size and place, so they lie exactly over each other. They have the centre
// of the 600-wide dial behind them, which shows as a rim 20 wide around their 560.
Image* radial(const char* name, Transform* parent, Rgba colour) {
  Image* image = PanelStyle::art(name, parent, "devtools_dial", {560, 560}, {0, 120});
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = 2;
  image->color = colour;
  image->raycastTarget = false;
  return image;
}

void buildTapTiming(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Tap timing");
  Image* back = PanelStyle::art("Dial", card, "devtools_dial", {600, 600}, {0, 120});
  back->color = PanelStyle::kInk;
  auto* spinner = back->gameObject()->addComponent<SpinningFilledImage>();
  // The two back layers are created before the other two, and the spinner gets all four. Both lead
  // layers are teal and both lag layers have the night colour.
  spinner->leadImageBack = Ref<Image>(radial("LeadBack", card, PanelStyle::kTeal));
  spinner->lagImageBack = Ref<Image>(radial("LagBack", card, PanelStyle::kNight));
  spinner->leadImage = Ref<Image>(radial("Lead", card, PanelStyle::kTeal));
  spinner->lagImageFront = Ref<Image>(radial("LagFront", card, PanelStyle::kNight));
  spinner->countLabel = Ref<Text>(ScreenCards::boldLabel("Count", card, {300, 120}, {0, 120}, 90, "0"));
  spinner->countLabel->color = PanelStyle::kGold;
  Button* tap = devButton("TapButton", card, "tap when the fill starts", PanelStyle::kCoral);
  auto* rect = tap->gameObject()->getComponent<RectTransform>();
  rect->sizeDelta = {700, 160};
  // The button is 160 high and so reaches up to -450 + 80 = -370, well below the dial's lower edge
  // at 120 - 300 = -180.
  rect->setAnchoredPosition({0, -450});
  // The caption's box is widened with the button; the 218.9 that devButton gave it is too narrow
  // for this long caption at the same font size.
  tap->gameObject()->getComponentInChildren<Text>(true)->gameObject()->getComponent<RectTransform>()->sizeDelta = {660, 140};
  // The spinner is passed on here, so the dial has to be built before the tap button.
  tap->gameObject()->addComponent<TapToTryHit>()->spinner = Ref<SpinningFilledImage>(spinner);
  tap->gameObject()->addComponent<TapTester>();
}

void buildLanguageButton(GameObject& root) {
  // Has to come first: the Text and the Button looked up below are the ones this recipe adds.
  buildListButton(root);
  auto* language = root.addComponent<DebugLanguageButton>();
  language->buttonLabel = Ref<Text>(root.getComponentInChildren<Text>(true));
  ScreenCards::bind(root.getComponent<Button>(), language, &DebugLanguageButton::buttonWasPressed);
}

void buildLanguageScreen(GameObject& root) {
  Transform* card = devCard(root)->transform();
  devTitle(card, "Developer languages");
  Text* current = PanelStyle::label("CurrentLanguage", card, {860, 80}, {0, kGridTop - 20}, 40, PanelStyle::kInk);
  // Starts at 572 - 80 = 492, under the current-language line that ends at 552 - 40 = 512, and is
  // 1444 - 480 = 964 high, so it ends at -472.
  Transform* grid = scrollingGrid(card, kGridTop - 80, kCard.y - 480, kCell)->transform();
  GameObject* buttonTemplate = instantiate(kLanguageButton, grid);
  buttonTemplate->setName("LanguageButton");
  // Scene data before the screen first shows.
  auto* screen = root.addComponent<DebugLanguageScreen>();
  screen->currentLanguageLabel = Ref<Text>(current);
  screen->templateButton = Ref<DebugLanguageButton>(buttonTemplate->getComponent<DebugLanguageButton>());
}

// Hangs on the root itself, not on a card, so it can be reached while the panels are closed.
// Anchor and pivot are both the top left corner, so {24, -120} means 24 to the right and 120 down
// from there.
void buildMenuButton(Transform* root) {
  Button* button = devButton(DeveloperPanels::kMenuButton, root, "DEV", PanelStyle::kCoral);
  auto* rect = button->gameObject()->getComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 1.0f};
  rect->sizeDelta = {140, 80};
  rect->setAnchoredPosition({24, -120});
  button->onClick().connect([] { MenuController::showUI(FreeStuffButton::kPanelName); });
  button->gameObject()->addComponent<DebugItem>();
}

// The first name stands for the whole set: if it is known, nothing is added, so a new recipe
// belongs in this function and not beside it. Templates that another recipe instantiates are added
// ahead of that recipe, such as the list button before the palette panel.
void registerRecipes() {
  if (Templates::contains(FreeStuffButton::kPanelName)) return;
  Templates::add(FreeStuffButton::kPanelName, buildDeveloperPanel);
  Templates::add(CloudDetailsPanel::kPanelName, buildCloudDetails);
  Templates::add(LoadEventTestButton::kTemplate, buildEventTestButton);
  Templates::add(LoadEventTestGrid::kPanelName, buildEventTestGrid);
  Templates::add(kListButton, buildListButton);
  Templates::add(DeveloperPanels::kPaletteSwapPanel, buildPaletteSwaps);
  Templates::add(kProgressionDisplay, buildProgressionDisplay);
  Templates::add(GameProgressionPanel::kPanelName, buildProgression);
  Templates::add(DeveloperPanels::kTapTimingPanel, buildTapTiming);
  Templates::add(kLanguageButton, buildLanguageButton);
  Templates::add(DebugLanguageScreen::kPanelName, buildLanguageScreen);
}

}  // namespace

// Outside a developer build this returns before anything is registered, so the panels, their
// templates and the "DEV" button do not exist. Called again, it reuses the registered recipes and
// builds a new set under the given root.
void DeveloperPanels::build(Transform* root) {
  if (!DeveloperBuild::isOn()) return;
  registerRecipes();
  for (const char* name : {FreeStuffButton::kPanelName, CloudDetailsPanel::kPanelName, LoadEventTestGrid::kPanelName,
                           kPaletteSwapPanel, GameProgressionPanel::kPanelName, kTapTimingPanel,
                           DebugLanguageScreen::kPanelName}) {
    // The instance takes the recipe's own name, the same constant that the buttons pass to showUI.
    // A name that yields no object is skipped and the rest are still built.
    if (GameObject* panel = instantiate(name, root)) panel->setName(name);
  }
  buildMenuButton(root);
}

}  // namespace carom
