/*
 * Builds the object tree of the progress panel and stores the parts needed later in the Ref fields
 * of its ProgressPanel component. registerTemplates files the recipes by name; buildPanel then
 * lays out the backdrop, the card and the tab row, and calls one build function for each page.
 * Each page begins as the same scroll view from page(), which arranges its entries from top to
 * bottom in the order they are created. Creation order therefore matters twice: as the order
 * within a column, and as the drawing order of parts that overlap.
 */
#include "screens/progress/ProgressPanelTemplate.h"

#include <string>

#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementFrameTemplate.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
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
#include "screens/leaderboard/GameSparksLevelDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/progress/ProgressPanelSelfie.h"
#include "screens/progress/ProgressPanelSticker.h"
#include "ui/animation/SimpleAnimationCanvasGroupAlpha.h"
#include "ui/animation/SimpleAnimationScrollToCenter.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The card's distances from the panel's top and bottom edges. With the side margins of 30 in
// buildPanel, a parent of 1080 by 1920 gives a card of 1020 by 1370 units (1920 - 250 - 300).
constexpr float kCardTop = 250.0f;
constexpr float kCardBottom = 300.0f;
constexpr float kPageWidth = 980.0f;
constexpr Rgba kMuted = Rgba::fromHex(0x5B6784FF);

// Art that lets presses through. Pictures lying on a button, such as the tab badge or the log-in
// icon, have to be made this way or they would take the press meant for the button beneath.
Image* quietArt(const std::string& name, Transform* parent, const std::string& art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  image->raycastTarget = false;
  return image;
}

// For fixed captions: the wording comes from the key on the LocalizedUIText. Texts that get their
// value from elsewhere, such as the totals' numbers and a selfie's world title, use
// PanelStyle::label without a key.
Text* keyedLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
                 const char* key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A fixed-height entry of a page's column.
RectTransform* entry(const std::string& name, Transform* parent, float height) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = {kPageWidth, height};
  // The column does not resize its children, so sizeDelta is what sets the real height. The
  // LayoutElement states the same numbers as preferred sizes; keep the two in step.
  auto* element = rect->gameObject()->addComponent<LayoutElement>();
  element->preferredWidth = kPageWidth;
  element->preferredHeight = height;
  return rect;
}

// Returns the text, not the entry around it. A caller that wants the column's own child has to
// take the text's parent, as buildAchievements does.
Text* heading(const std::string& name, Transform* parent, const char* key) {
  RectTransform* rect = entry(name, parent, 100);
  Text* text = keyedLabel("Label", rect->transform(), {kPageWidth, 90}, {0, 0}, 56, PanelStyle::kInk, key);
  text->fontStyle = kFontBold;
  return text;
}

// Only positions the children: with control and expansion off, each child keeps the size it was
// given, and a child that should grow needs its own ContentSizeFitter.
VerticalLayoutGroup* column(GameObject& object, float spacing) {
  auto* layout = object.addComponent<VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return layout;
}

// The parts of a freshly built page that the build functions pass on to the panel. The pointers
// own nothing; the objects belong to the page's tree.
struct Page {
  SimpleAnimator* mover = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

// A tab page: a masked vertical scroll view that fades in and out.
Page page(const std::string& name, Transform* parent) {
  RectTransform* root = PanelStyle::fullScreen(name, parent);
  // Leaves 170 units at the card's top for the tab buttons and 20 at its bottom. The tab row is
  // 130 tall and centred 90 below the top edge, so it ends at 155, 15 above the page.
  root->setOffsetMax({0, -170});
  root->setOffsetMin({0, 20});
  auto* group = root->gameObject()->addComponent<CanvasGroup>();
  Page made;
  made.mover = root->gameObject()->addComponent<SimpleAnimator>();
  made.mover->duration = 0.3f;
  auto* fade = root->gameObject()->addComponent<SimpleAnimationCanvasGroupAlpha>();
  fade->canvasGroup = Ref<CanvasGroup>(group);
  // Each key is time, value and two tangents. The flat tangents ease the fade at both ends, so
  // alpha is 0.5 at 0.15 seconds. The last key's time, the track's duration and the mover's
  // duration are all 0.3 and have to change together.
  fade->alpha = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}});
  fade->duration = 0.3f;

  root->gameObject()->addComponent<RectMask2D>();
  made.scroll = root->gameObject()->addComponent<ScrollRect>();
  made.scroll->horizontal = false;
  made.content = RectTransform::create("Content", root->transform());
  // Anchors and pivot all sit at the top centre, so the content grows downwards when the fitter
  // changes its height and the first entry stays at the top of the view.
  made.content->anchorMin = {0.5f, 1.0f};
  made.content->anchorMax = {0.5f, 1.0f};
  made.content->pivot = {0.5f, 1.0f};
  made.content->sizeDelta = {kPageWidth, 0};
  made.content->setAnchoredPosition({0, 0});
  // Gaps count towards the scrolled height. On the achievements page the padding of 10, the totals
  // of 200, a gap of 24 and the heading of 100 make 334 units before any row.
  column(*made.content->gameObject(), 24)->padding.top = 10;
  made.fitter = made.content->gameObject()->addComponent<ContentSizeFitter>();
  made.fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The page's root is both the viewport and the masked object, so content is clipped at the same
  // edges it scrolls within.
  made.scroll->content = Ref<RectTransform>(made.content);
  made.scroll->viewport = Ref<RectTransform>(root);
  // All three pages fill the same area of the card, so each starts hidden; otherwise they would
  // lie on top of one another.
  root->gameObject()->setActive(false);
  return made;
}

// Cells are 20 apart both ways. The selfies take 3 x 300 + 2 x 20 = 940 units and the stickers 4 x
// 220 + 3 x 20 = 940, so both fit the page width of 980; check this sum when changing a cell or a
// column count.
RectTransform* grid(const std::string& name, Transform* parent, Vector2 cell, int columns) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = {kPageWidth, cell.y};
  auto* layout = rect->gameObject()->addComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {20, 20};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = columns;
  layout->childAlignment = TextAnchor::UpperCenter;
  // The height set above covers one row only. The fitter raises it as tiles are added, which
  // pushes down the entries below: seven selfies make three rows, 3 x 340 + 2 x 20 = 1060 units.
  rect->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  return rect;
}

// The frame is created first so that it lies behind the rest. The selfie and the locked picture
// share one centre, so they overlap if both are active. The selfie reaches down to -85 and the
// title begins at -90, which keeps the two apart.
void buildSelfie(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {300, 340};
  auto* tile = root.addComponent<ProgressPanelSelfie>();
  quietArt("Frame", root.transform(), "ach_row", {300, 340}, {0, 0});
  Image* selfie = quietArt("Selfie", root.transform(), ProgressPanelSelfie::kCompletedArt, {250, 230}, {0, 30});
  tile->selfieImage = Ref<Image>(selfie);
  tile->lockedImage =
      Ref<GameObject>(quietArt("Locked", root.transform(), "prog_locked", {200, 200}, {0, 30})->gameObject());
  Text* title = PanelStyle::label("WorldTitle", root.transform(), {280, 70}, {0, -125}, 40, PanelStyle::kInk);
  title->fontStyle = kFontBold;
  tile->worldTitle = Ref<Text>(title);
  ScreenCards::bind(root.addComponent<Button>(), tile, &ProgressPanelSelfie::selfieButtonWasPressed);
}

// Unlike the selfie tile, this one gets no Button, so it does not react to presses. The Sticker
// image receives its real sprite in ProgressPanelSticker::updateDisplay, which also picks between
// it and the locked picture at the same spot.
void buildSticker(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {220, 220};
  auto* tile = root.addComponent<ProgressPanelSticker>();
  quietArt("Frame", root.transform(), "ach_row", {220, 220}, {0, 0});
  tile->stickerImage = Ref<Image>(quietArt("Sticker", root.transform(), "", {180, 180}, {0, 0}));
  tile->lockedImage =
      Ref<GameObject>(quietArt("Locked", root.transform(), "prog_locked", {150, 150}, {0, 0})->gameObject());
  GameObject* name = ScreenCards::group("StickerName", root.transform(), {220, 50}, {0, -90});
  name->setActive(false);
  tile->stickerNameParent = Ref<GameObject>(name);
}

void buildCollectables(ProgressPanel& panel, Transform* card) {
  Page tab = page("Collectables", card);
  panel.collectablesPanelMover = Ref<SimpleAnimator>(tab.mover);
  panel.collectablesScrollRect = Ref<ScrollRect>(tab.scroll);
  panel.collectablesSizeFitter = Ref<ContentSizeFitter>(tab.fitter);
  Transform* at = tab.content->transform();
  heading("WorldsTitle", at, "progress_worlds_title");
  RectTransform* selfies = grid("Selfies", at, {300, 340}, 3);
  // One tile is put into the grid and switched off, so an unfilled page shows no blank tile.
  // getComponent finds the tile's script only because the recipe, buildSelfie here and
  // buildSticker below, adds that very type to its root.
  GameObject* selfie = instantiate(ProgressPanelTemplate::kSelfieTemplate, selfies->transform());
  panel.firstSelfie = Ref<ProgressPanelSelfie>(selfie->getComponent<ProgressPanelSelfie>());
  selfie->setActive(false);
  heading("StickersTitle", at, "progress_stickers_title");
  RectTransform* stickers = grid("Stickers", at, {220, 220}, 4);
  GameObject* sticker = instantiate(ProgressPanelTemplate::kStickerTemplate, stickers->transform());
  panel.firstSticker = Ref<ProgressPanelSticker>(sticker->getComponent<ProgressPanelSticker>());
  sticker->setActive(false);
  RectTransform* none = entry("NoStickers", at, 200);
  keyedLabel("Label", none->transform(), {kPageWidth - 80, 180}, {0, 0}, 44, kMuted, "progress_no_stickers");
  // The panel gets the whole entry, not just the label, so hiding it also frees its 200 units in
  // the column.
  panel.noStickersLabel = Ref<GameObject>(none->gameObject());
}

// One of the three totals: an icon, the number and what it counts.
Text* total(const std::string& name, Transform* parent, float x, const std::string& art, const char* key) {
  // Boxes are 300 wide and their centres 325 apart, which leaves gaps of 25 and a row of 950 units
  // within the page's 980. A fourth box would not fit at this size.
  GameObject* box = ScreenCards::group(name, parent, {300, 190}, {x, 0});
  quietArt("Plate", box->transform(), "ach_row", {300, 190}, {0, 0});
  quietArt("Icon", box->transform(), art, {80, 80}, {-80, 35});
  // Only this text is returned, because the number is the one part that changes; the icon and the
  // caption are final once built.
  Text* count = PanelStyle::label("Count", box->transform(), {150, 80}, {50, 35}, 64, PanelStyle::kCoral);
  count->fontStyle = kFontBold;
  keyedLabel("Label", box->transform(), {280, 60}, {0, -50}, 36, kMuted, key);
  return count;
}

void buildAchievements(ProgressPanel& panel, Transform* card) {
  Page tab = page("Achievements", card);
  panel.achievementPanelMover = Ref<SimpleAnimator>(tab.mover);
  panel.achievementScrollRect = Ref<ScrollRect>(tab.scroll);
  Transform* at = tab.content->transform();
  RectTransform* totals = entry("Totals", at, 200);
  panel.starCountLabel = Ref<Text>(total("Stars", totals->transform(), -325, "screens_star", "progress_total_stars"));
  panel.selfieCountLabel =
      Ref<Text>(total("Selfies", totals->transform(), 0, "prog_selfie_frame", "progress_total_selfies"));
  panel.levelCountLabel = Ref<Text>(total("Levels", totals->transform(), 325, "hud_nav_map", "progress_total_levels"));
  Text* title = heading("AchievementsTitle", at, "progress_achievements_title");
  // The heading's entry, which is a direct child of the column, rather than the text inside it.
  // Code that works with positions or sibling order in the column needs this level.
  panel.achievementTitle = Ref<Transform>(title->transform()->parent());
  GameObject* row = instantiate(AchievementFrameTemplate::kTemplateName, at);
  panel.firstAchievementFrame = Ref<AchievementFrame>(row->getComponent<AchievementFrame>());
  row->setActive(false);

  // On an object of its own: a driver plays every track of its object, so beside the page's fade
  // the page's showing would also scroll to whichever row was centred last.
  constexpr float kCentreSeconds = 0.4f;
  // Placed under the viewport instead of the content, so that it takes no slot in the column and
  // does not move with the scrolling.
  GameObject* centring = RectTransform::create("ScrollToCentre", tab.scroll->transform())->gameObject();
  auto* centre = centring->addComponent<SimpleAnimator>();
  centre->duration = kCentreSeconds;
  auto* track = centring->addComponent<SimpleAnimationScrollToCenter>();
  track->scrollContainer = Ref<Transform>(tab.content->transform());
  track->centerPoint = Ref<Transform>(tab.scroll->transform());
  // Animator, track and curve share kCentreSeconds so that the movement reaches its end value of 1
  // exactly when the animation stops.
  track->movementCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {kCentreSeconds, 1.0f, 0.0f, 0.0f}});
  track->duration = kCentreSeconds;
  panel.achievementScrollToCenter = Ref<SimpleAnimator>(centre);
}

void buildLeaderboards(ProgressPanel& panel, Transform* card) {
  Page tab = page("Leaderboards", card);
  panel.leaderboardsPanelMover = Ref<SimpleAnimator>(tab.mover);
  panel.leaderboardsScrollRect = Ref<ScrollRect>(tab.scroll);
  panel.leaderboardsSizeFitter = Ref<ContentSizeFitter>(tab.fitter);
  Transform* at = tab.content->transform();

  RectTransform* loggedOut = entry("LoggedOut", at, 200);
  // Made with PanelStyle::art rather than quietArt, since this plate carries the Button and has to
  // receive the press. The icon on it ends at -300 and the text box begins at -280, so they do not
  // touch.
  Image* plate = PanelStyle::art("LogIn", loggedOut->transform(), "ach_row", {kPageWidth - 40, 180}, {0, 0});
  ScreenCards::bind(plate->gameObject()->addComponent<Button>(), &panel,
                    &ProgressPanel::gameSparksLoginButtonWasPressed);
  panel.gameSparksLogInIcon =
      Ref<Image>(quietArt("LogInIcon", plate->transform(), "screens_login", {120, 120}, {-360, 0}));
  keyedLabel("LogInText", plate->transform(), {700, 140}, {70, 0}, 46, PanelStyle::kInk, "menu_leaderboard_login");
  panel.leaderboardsLoggedOutParent = Ref<GameObject>(loggedOut->gameObject());

  // A column inside the page's column, so that the title, the waiting dots and the rows can be
  // shown or hidden as one block through mapLeaderboardParent.
  RectTransform* map = RectTransform::create("MapLeaderboard", at);
  map->sizeDelta = {kPageWidth, 0};
  column(*map->gameObject(), 16);
  // Needed because the block starts with height 0 and the outer column will not size it. With the
  // row still hidden it comes to 100 + 16 + 80 = 196 units; without the fitter the next entry
  // would overlap it.
  map->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  heading("MapLeaderboardTitle", map->transform(), "progress_highest_level_title");
  RectTransform* loading = entry("Loading", map->transform(), 80);
  quietArt("Dots", loading->transform(), "ui_wait_dots", {200, 70}, {0, 0});
  panel.mapLeaderboardLoadingDisplay = Ref<GameObject>(loading->gameObject());
  GameObject* row = instantiate(LeaderboardStripTemplate::kLevelRowTemplate, map->transform());
  panel.firstMapLeaderboardDisplay = Ref<GameSparksLevelDisplay>(row->getComponent<GameSparksLevelDisplay>());
  row->setActive(false);
  panel.mapLeaderboardParent = Ref<GameObject>(map->gameObject());

  RectTransform* daily = entry("DailyLeaderboard", at, 0);
  panel.dailyLeaderboardDisplay = Ref<GameObject>(daily->gameObject());
}

// The row of tab buttons, centred whichever of them show.
Transform* tabRow(Transform* card) {
  RectTransform* row = RectTransform::create("Tabs", card);
  row->anchorMin = row->anchorMax = {0.5f, 1.0f};
  row->sizeDelta = {kPageWidth, 130};
  row->setAnchoredPosition({0, -90});
  auto* layout = row->gameObject()->addComponent<HorizontalLayoutGroup>();
  layout->spacing = 30;
  layout->childAlignment = TextAnchor::MiddleCenter;
  // The buttons keep the size tabButton gives them, and a hidden one leaves no hole because the
  // rest are centred again.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return row->transform();
}

Button* tabButton(ProgressPanel& panel, Transform* row, const char* name, const char* key,
                  void (ProgressPanel::*pressed)()) {
  Button* button = PanelStyle::button(name, row, key, PanelStyle::kCoral, {0, 0});
  auto* rect = button->gameObject()->getComponent<RectTransform>();
  rect->sizeDelta = {310, 120};
  // A long caption ("Collectables", "Clasificaciones") shrinks on one line to fit the narrower tab.
  for (Text* caption : button->gameObject()->getComponentsInChildren<Text>(true)) {
    // At 250 wide inside a tab of 310, the caption keeps 30 units free on either side.
    caption->gameObject()->getComponent<RectTransform>()->sizeDelta = {250, 100};
    caption->fontSize = 44;
    caption->horizontalOverflowWrap = false;
    caption->resizeTextForBestFit = true;
    caption->resizeTextMaxSize = 44;
    caption->resizeTextMinSize = 28;
  }
  ScreenCards::bind(button, &panel, pressed);
  return button;
}

void buildPanel(GameObject& root) {
  // The panel covers its parent completely; only the card inside is inset, so the backdrop can
  // take presses all around it.
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  root.addComponent<PanelMover>();
  auto* bars = root.addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  bars->showBottomBarMapBackdrop = true;
  bars->showMapCamera = true;
  auto* panel = root.addComponent<ProgressPanel>();
  // A press beside the card goes back to the map.
  Image* backdrop = PanelStyle::backdrop(rect->transform());
  ScreenCards::bind(backdrop->gameObject()->addComponent<Button>(), panel, &ProgressPanel::backgroundWasPressed);

  // Created after the backdrop and therefore in front of it. The face is not made quiet, so a
  // press on an empty part of the card stops there instead of closing the panel.
  Image* face = PanelStyle::art("Card", rect->transform(), "ui_card", {0, 0}, {0, 0});
  auto* card = face->gameObject()->getComponent<RectTransform>();
  card->anchorMin = {0.0f, 0.0f};
  card->anchorMax = {1.0f, 1.0f};
  // With the anchors in the parent's corners the offsets act as margins, hence the negative values
  // for the right and top edges.
  card->setOffsetMin({30, kCardBottom});
  card->setOffsetMax({-30, -kCardTop});
  Transform* at = card->transform();

  Transform* tabs = tabRow(at);
  tabButton(*panel, tabs, "CollectablesButton", "progress_tab_collectables",
            &ProgressPanel::showCollectablesWasPressed);
  Button* achievements = tabButton(*panel, tabs, "AchievementsButton", "progress_tab_achievements",
                                   &ProgressPanel::showAchievementsWasPressed);
  // Hangs over the tab's corner on purpose: the tab's half size is 155 by 60, and the badge
  // reaches 170 by 75, so it sticks out 15 units to the right and at the top.
  Image* badge = quietArt("Badge", achievements->transform(), "screens_badge", {60, 60}, {140, 45});
  panel->achievementBadge = Ref<GameObject>(badge->gameObject());
  Button* leaderboards = tabButton(*panel, tabs, "LeaderboardsButton", "progress_tab_leaderboards",
                                   &ProgressPanel::showLeaderboardsWasPressed);
  panel->leaderboardsButton = Ref<GameObject>(leaderboards->gameObject());

  buildCollectables(*panel, at);
  buildAchievements(*panel, at);
  buildLeaderboards(*panel, at);
}

}  // namespace

// The panel's own recipe goes last because buildPanel instantiates the tiles and rows by name. The
// contains checks make a repeated call keep the recipes that are already filed under those names.
void ProgressPanelTemplate::registerTemplates() {
  AchievementFrameTemplate::registerTemplate();
  if (!Templates::contains(LeaderboardStripTemplate::kRowTemplate)) LeaderboardStripTemplate::registerRow();
  if (!Templates::contains(kSelfieTemplate)) Templates::add(kSelfieTemplate, buildSelfie);
  if (!Templates::contains(kStickerTemplate)) Templates::add(kStickerTemplate, buildSticker);
  if (!Templates::contains(ProgressPanel::kPanelName)) Templates::add(ProgressPanel::kPanelName, buildPanel);
}

}  // namespace carom
