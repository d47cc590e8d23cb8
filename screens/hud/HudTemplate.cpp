/*
 * Builds the heads-up display in code, as a tree of canvas objects whose components get their
 * references filled in on the spot. `build` raises the two bars, the clear message and the note
 * layer straight away, while the main menu and the pickup note are registered as template recipes.
 * The small helpers at the top make the strips, plates, icons, buttons and animators that the
 * larger builders combine. A slide takes its target's current position as the shown one, so the
 * target must be placed before the slide is made.
 */
#include "screens/hud/HudTemplate.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "playfield/powerups/PlayerPowerupButton.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/CoinCountDisplay.h"
#include "screens/hud/DamageBonusDisplay.h"
#include "screens/hud/HudBarFitter.h"
#include "screens/hud/HudBumpTrack.h"
#include "screens/hud/HudFloatTrack.h"
#include "screens/hud/HudLabel.h"
#include "screens/hud/HudNavTemplate.h"
#include "screens/hud/HudScaleTrack.h"
#include "screens/hud/LootNote.h"
#include "screens/hud/LootPickupNotes.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/PlayerMagnetButton.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "screens/hud/ScreenClearMessage.h"
#include "screens/hud/StarGaugeDisplay.h"
#include "screens/hud/StarGaugeStar.h"
#include "screens/hud/TopBar.h"
#include "ui/panels/ScreenCards.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kTopBarHeight = 200.0f;
constexpr float kBottomBarHeight = 170.0f;
constexpr float kStarGaugeHeight = 14.0f;
// Taller than the gauge it stands on: centred on the 14-unit strip, a star reaches (54 - 14) / 2 =
// 20 units past it above and below.
constexpr float kStarSize = 54.0f;
// The gauge's stars hang this far below the top bar.
constexpr float kStarOverhang = (kStarSize - kStarGaugeHeight) * 0.5f;
constexpr Rgba kStrip = Rgba::fromHex(0x1B2A49E6);
constexpr float kPowerupButtonSize = 130.0f;
constexpr float kPowerupSpacing = 12.0f;
// Used both to register the recipe and to instantiate the first note, so the two can't drift
// apart.
constexpr const char* kLootNoteTemplate = "LootNote";

// A strip along the top (edge 1) or the bottom (edge 0) of its parent.
RectTransform* strip(const std::string& name, Transform* parent, float edge, float height) {
  RectTransform* rect = RectTransform::create(name, parent);
  // Both anchors lie on one edge but span the full width, so the strip follows its parent's width
  // and the 0 in sizeDelta adds nothing to it. With the pivot on the same edge the height grows
  // inwards: down from the top for edge 1, up from the bottom for edge 0.
  rect->anchorMin = {0.0f, edge};
  rect->anchorMax = {1.0f, edge};
  rect->pivot = {0.5f, edge};
  rect->sizeDelta = {0.0f, height};
  rect->setAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// Fills its parent with one colour. It is no raycast target, so a backdrop doesn't take the
// touches meant for what lies behind it.
Image* plate(const std::string& name, Transform* parent, Rgba colour) {
  Image* image = PanelStyle::fullScreen(name, parent)->gameObject()->addComponent<Image>();
  image->color = colour;
  image->raycastTarget = false;
  return image;
}

Image* icon(const std::string& name, Transform* parent, const std::string& art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  image->raycastTarget = false;
  return image;
}

// Adds the animator alone. What it moves comes from the callers, which either put a track on the
// same object or list another object in `childAnimations`.
SimpleAnimator* animatorOn(GameObject* object, float seconds) {
  auto* animator = object->addComponent<SimpleAnimator>();
  animator->duration = seconds;
  return animator;
}

// A slide of `target` between a hidden and a shown place; forward = in.
SimpleAnimator* slide(RectTransform* target, Vector2 hidden, float seconds = 0.3f) {
  SimpleAnimator* animator = animatorOn(target->gameObject(), seconds);
  auto* track = target->gameObject()->addComponent<PanelSlideTrack>();
  track->target = Ref<RectTransform>(target);
  track->hiddenPosition = hidden;
  // The shown place is read before the target is moved to the hidden one; swapped, both ends would
  // be the hidden place and the slide would go nowhere. The target is left hidden, so a group that
  // should be visible from the start has to be moved to the end of its slide.
  track->shownPosition = target->anchoredPosition();
  target->setAnchoredPosition(hidden);
  return animator;
}

SimpleAnimator* pop(GameObject* object, float seconds = 0.3f) {
  SimpleAnimator* animator = animatorOn(object, seconds);
  object->addComponent<HudBumpTrack>();
  return animator;
}

// Unlike `icon`, this leaves the image's raycast setting as PanelStyle made it, because the button
// gets its presses through that image.
Button* iconButton(const std::string& name, Transform* parent, const std::string& art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  return image->gameObject()->addComponent<Button>();
}

// T is deduced from the target and from the method alike, so the handler must be a member declared
// in exactly the target's class or the call doesn't compile.
template <class T>
void bind(Button* button, T* target, void (T::*method)()) {
  ScreenCards::bind(button, target, method);
}

// Builds the objective's icon, progress bar and count in one area and wires them to the display.
// The icon stands left of the bar and the count right of it.
ObjectiveDisplay* buildObjective(Transform* panel) {
  RectTransform* area = RectTransform::create("Objective", panel);
  area->sizeDelta = {460.0f, 70.0f};
  area->setAnchoredPosition({0.0f, -28.0f});
  auto* display = area->gameObject()->addComponent<ObjectiveDisplay>();
  const char* arts[] = {"screens_objective_clear",    "screens_objective_gems",   "screens_objective_pinatas",
                        "screens_objective_pineapples", "screens_objective_oozes", "screens_objective_painting"};
  // The loop runs to the size of `objectiveIcons` but reads `arts`, so the icon array may hold no
  // more entries than the six names. Their order decides which slot gets which art. The icons are
  // stacked on one spot, 196 units left of the centre.
  for (std::size_t i = 0; i < display->objectiveIcons.size(); ++i) {
    display->objectiveIcons[i] = Ref<GameObject>(icon(arts[i], area->transform(), arts[i], {64, 64}, {-196, 0})->gameObject());
  }
  PanelStyle::art("Frame", area->transform(), "screens_bar_frame", {220, 40}, {-40, 0})->raycastTarget = false;
  Image* fill = icon("Fill", area->transform(), "screens_bar_fill", {212, 32}, {-40, 0});
  fill->type = Image::Type::Filled;
  fill->color = PanelStyle::kTeal;
  fill->setFillAmount(0.0f);
  // The shine lies inside the fill but has a fill amount of its own, so the display gets a
  // reference to each, and both start empty at 0.
  Image* shine = icon("Shine", fill->transform(), "screens_bar_fill", {212, 12}, {0, 6});
  shine->type = Image::Type::Filled;
  shine->color = Rgba::fromHex(0x8FE3D9FF);
  shine->setFillAmount(0.0f);
  display->fillBar = Ref<Image>(fill);
  display->fillBarChild = Ref<Image>(shine);
  Text* count = hudLabel("Count", area->transform(), {170, 70}, {150, 0}, 50, TextAnchor::MiddleLeft);
  display->label = Ref<Text>(count);
  // Two separate pops: the count bumps on its own for 0.3 seconds, while the completion bumps the
  // whole area, icon and bar included, for 0.8 seconds.
  display->objectiveAnimator = Ref<SimpleAnimator>(pop(count->gameObject()));
  display->completionAnimator = Ref<SimpleAnimator>(pop(area->gameObject(), 0.8f));
  return display;
}

// Lays the gauge along the lower edge of the given parent and puts three stars on it. The gold
// fill is a filled image, so progress is shown by its fill amount and its rectangle keeps its
// size.
void buildStarGauge(Transform* bar) {
  RectTransform* gauge = strip("StarGauge", bar, 0.0f, kStarGaugeHeight);
  gauge->gameObject()->addComponent<Image>()->color = Rgba::fromHex(0x0E1830FF);
  auto* display = gauge->gameObject()->addComponent<StarGaugeDisplay>();
  Image* fill = plate("Fill", gauge->transform(), PanelStyle::kGold);
  fill->type = Image::Type::Filled;
  display->starGaugeFill = Ref<Image>(fill);
  // Read once, here, so the stars are anchored at the shares the component is created with.
  const float at[] = {display->star1Alpha, display->star2Alpha, display->star3Alpha};
  for (int i = 0; i < 3; ++i) {
    // Each star stands at its share of the gauge, however wide the bar is drawn.
    RectTransform* slot = RectTransform::create("Star " + std::to_string(i + 1), gauge->transform());
    // Both anchors meet in one point, so the star keeps its own size and only its place depends on
    // the bar. A share of 0.5 puts it at 540 on a bar 1080 units wide and at 700 on one 1400 units
    // wide.
    slot->anchorMin = slot->anchorMax = {at[i], 0.5f};
    slot->sizeDelta = {kStarSize, kStarSize};
    slot->setAnchoredPosition({0.0f, 0.0f});
    auto* star = slot->gameObject()->addComponent<StarGaugeStar>();
    // The empty and the filled star have the same size and place. The empty one is made first, so
    // the filled one covers it.
    Image* empty = icon("Empty", slot->transform(), "screens_star_empty", {kStarSize, kStarSize}, {0, 0});
    Image* filled = icon("Filled", slot->transform(), "screens_star", {kStarSize, kStarSize}, {0, 0});
    star->star = Ref<Image>(filled);
    star->emptyStar = Ref<GameObject>(empty->gameObject());
    star->filledStar = Ref<GameObject>(filled->gameObject());
    display->stars[static_cast<std::size_t>(i)] = Ref<StarGaugeStar>(star);
  }
  display->starIncrementAnimator = Ref<SimpleAnimator>(animatorOn(gauge->gameObject(), 0.4f));
}

// Fills the bar with what a level needs: the level number on the left, score and objective in the
// middle, coins and damage bonus on the right. They share one parent, kept in `scorePanel`, so the
// bar can switch them together. The score component sits on that panel and also holds the level
// number and its star.
void buildScorePanel(TopBar* top, Transform* bar) {
  RectTransform* panel = PanelStyle::fullScreen("ScorePanel", bar);
  top->scorePanel = Ref<GameObject>(panel->gameObject());

  auto* score = panel->gameObject()->addComponent<ScoreCountDisplay>();
  score->label = Ref<Text>(hudLabel("Score", panel->transform(), {460, 90}, {0, 46}, 72, TextAnchor::MiddleCenter));
  score->label->text = "0";
  top->scoreCounter = Ref<ScoreCountDisplay>(score);

  RectTransform* level = RectTransform::create("Level", panel->transform());
  // Anchored to the left edge, so the box stays there on a wider bar. Centred 140 units in, its
  // 220 units run from 30 to 250 off that edge.
  level->anchorMin = level->anchorMax = {0.0f, 0.5f};
  level->sizeDelta = {220.0f, 160.0f};
  level->setAnchoredPosition({140.0f, 6.0f});
  hudLabel("Caption", level->transform(), {220, 50}, {0, 46}, 36, TextAnchor::MiddleCenter)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "hud_level";
  Text* levelNumber = hudLabel("Number", level->transform(), {220, 90}, {0, -16}, 76, TextAnchor::MiddleCenter);
  // A developer build names the map beside the number ("dailychallenge 1"): it shrinks to fit.
  levelNumber->resizeTextForBestFit = true;
  // The maximum is the label's own size, so best fit can only shrink the text, from 76 down to 24,
  // and a short number keeps its full size. Wrapping is off so that a long name shrinks instead of
  // breaking into a second line.
  levelNumber->resizeTextMaxSize = levelNumber->fontSize;
  levelNumber->resizeTextMinSize = 24;
  levelNumber->horizontalOverflowWrap = false;
  score->levelNumber = Ref<Text>(levelNumber);
  score->starDisplay = Ref<GameObject>(icon("Star", level->transform(), "screens_star", {44, 44}, {-92, 46})->gameObject());

  top->objectiveDisplay = Ref<ObjectiveDisplay>(buildObjective(panel->transform()));

  RectTransform* coins = RectTransform::create("Coins", panel->transform());
  coins->anchorMin = coins->anchorMax = {1.0f, 0.5f};
  // Centred 290 units in from the right edge, as set below, the 240-unit box runs from 410 to 170
  // units off that edge and leaves the last 170 free.
  coins->sizeDelta = {240.0f, 160.0f};
  // Left of the pause button, which takes the bar's right end during a level.
  coins->setAnchoredPosition({-290.0f, 6.0f});
  icon("Coin", coins->transform(), "ui_coin", {60, 60}, {-80, 30});
  auto* coinCount = coins->gameObject()->addComponent<CoinCountDisplay>();
  coinCount->label = Ref<Text>(hudLabel("Count", coins->transform(), {170, 70}, {30, 30}, 52, TextAnchor::MiddleLeft));
  auto* bonus = coins->gameObject()->addComponent<DamageBonusDisplay>();
  Text* bonusText = hudLabel("DamageBonus", coins->transform(), {240, 60}, {0, -36}, 42, TextAnchor::MiddleCenter);
  bonusText->color = PanelStyle::kGold;
  bonus->damageBonus = Ref<Text>(bonusText);
  bonus->damageBonusPopper = Ref<SimpleAnimator>(pop(bonusText->gameObject()));
  // The bonus text already carries the popper's animator, so the fader sits on the Coins object
  // and reaches the text as a child animation. The fade is a shrink from full scale to 0 over 0.4
  // seconds.
  SimpleAnimator* fader = animatorOn(coins->gameObject(), 0.4f);
  auto* shrink = bonusText->gameObject()->addComponent<HudScaleTrack>();
  shrink->from = 1.0f;
  shrink->to = 0.0f;
  fader->childAnimations.push_back(Ref<GameObject>(bonusText->gameObject()));
  bonus->damageBonusFader = Ref<SimpleAnimator>(fader);
}

// Gives the bar the component that shrinks it where the playfield leaves too little room.
// `drawnHeight` is the height that is really drawn, which can be more than the bar's own
// rectangle.
void fitToPlayfield(RectTransform* bar, float edge, float drawnHeight, PlayfieldSpan playfield) {
  auto* fitter = bar->gameObject()->addComponent<HudBarFitter>();
  fitter->playfield = playfield;
  fitter->edge = edge;
  fitter->drawnHeight = drawnHeight;
}

void buildTopBar(Transform* root, PlayfieldSpan playfield) {
  RectTransform* bar = strip("TopBar", root, 1.0f, kTopBarHeight);
  // The stars hang 20 units below the 200-unit bar, so the fitter is told 220. With the bar's
  // height alone the stars would not be counted in the room it needs.
  fitToPlayfield(bar, 1.0f, kTopBarHeight + kStarOverhang, playfield);
  auto* top = bar->gameObject()->addComponent<TopBar>();
  top->barBackdropGame = Ref<GameObject>(plate("GameBackdrop", bar->transform(), kStrip)->gameObject());
  Image* menuBackdrop = plate("MenuBackdrop", bar->transform(), PanelStyle::kTeal);
  // Both backdrops fill the same area; the bar starts in its game look, with the menu one switched
  // off.
  menuBackdrop->gameObject()->setActive(false);
  top->barBackdropMenu = Ref<GameObject>(menuBackdrop->gameObject());
  // Must come before the star gauge, which hangs from the `scorePanel` reference set in here.
  buildScorePanel(top, bar->transform());
  // Part of the score panel: it shows only in a level.
  buildStarGauge(top->scorePanel->transform());

  RectTransform* nav = PanelStyle::fullScreen("TopNav", bar->transform());
  // A second coin counter, apart from the one in the score panel: this one belongs to the
  // navigation group and slides in and out with it.
  auto* coins = nav->gameObject()->addComponent<CoinCountDisplay>();
  coins->label = Ref<Text>(hudLabel("Count", nav->transform(), {240, 80}, {40, 10}, 56, TextAnchor::MiddleLeft));
  Button* coin = iconButton("CoinButton", nav->transform(), "ui_coin", {70, 70}, {-120, 10});
  bind(coin, top, &TopBar::coinCounterCoinWasPressed);
  // A round button left of the corner, where the shared close and pause buttons stand.
  Button* options = iconButton("Options", nav->transform(), "ui_options", {140, 140}, {250, 10});
  bind(options, top, &TopBar::optionsButtonWasPressed);
  // The group fills the 200-unit bar, so a hidden place 240 units up takes it clear of the bar's
  // area with 40 to spare. It starts there and comes down when the slide runs forward.
  top->topNavAnimator = Ref<SimpleAnimator>(slide(nav, {0.0f, kTopBarHeight + 40.0f}));
  // A child of the bar and not of the navigation group, so it doesn't slide with that group. It is
  // centred 140 units below the bar's middle, which is 40 units below the bar's lower edge.
  Button* edit = PanelStyle::button("EditTool", bar->transform(), "hud_edit", PanelStyle::kGold, {-380, -140});
  bind(edit, top, &TopBar::loadEditorToolWasPressed);
  top->editToolButton = Ref<GameObject>(edit->gameObject());
}

// A navigation button with its highlight (a swell of its icon) under it.
Ref<SimpleAnimator> navButton(Transform* parent, const std::string& name, const std::string& art, float x,
                              BottomBar* bottom, void (BottomBar::*pressed)()) {
  Button* button = iconButton(name, parent, art, {150, 150}, {x, 0});
  bind(button, bottom, pressed);
  RectTransform* glow = PanelStyle::fullScreen("Highlight", button->transform());
  SimpleAnimator* highlight = animatorOn(glow->gameObject(), 0.2f);
  // The animator sits on the Highlight child, but the scale track is on the button, reached as a
  // child animation. So the whole button swells, from 150 to 150 * 1.15 = 172.5 units, along with
  // whatever hangs from it, such as a badge.
  auto* swell = button->gameObject()->addComponent<HudScaleTrack>();
  swell->from = 1.0f;
  swell->to = 1.15f;
  highlight->childAnimations.push_back(Ref<GameObject>(button->gameObject()));
  return Ref<SimpleAnimator>(highlight);
}

// A dot on the button's upper right corner, built switched off. Its centre is 52 units out and its
// half size 24, so it reaches 76, one unit past the edge of a 150-unit button.
GameObject* badge(Transform* button) {
  Image* dot = icon("Badge", button, "screens_badge", {48, 48}, {52, 52});
  dot->gameObject()->setActive(false);
  return dot->gameObject();
}

// Five buttons stand 216 units apart, a fifth of the 1080-unit layout, from -432 to 432. Each
// one's highlight animator goes to the bar, which also receives the presses.
void buildNavigation(BottomBar* bottom, Transform* bar) {
  RectTransform* nav = PanelStyle::fullScreen("BottomNav", bar);
  Image* backdrop = plate("MenuBackdrop", nav->transform(), PanelStyle::kCream);
  bottom->barBackdropMenu = Ref<GameObject>(backdrop->gameObject());
  Image* mapBackdrop = plate("MapBackdrop", nav->transform(), PanelStyle::kTeal);
  mapBackdrop->gameObject()->setActive(false);
  bottom->barBackdropMap = Ref<GameObject>(mapBackdrop->gameObject());
  // The shop button gets a parent of its own so that it can be handled apart from the row. The
  // holder is centred in the group, so the button's -432 is measured from the same middle as the
  // others' places.
  RectTransform* shopHolder = RectTransform::create("ShopHolder", nav->transform());
  shopHolder->sizeDelta = {150.0f, 150.0f};
  bottom->shopButtonHolder = Ref<GameObject>(shopHolder->gameObject());
  bottom->shopButtonAnimator =
      navButton(shopHolder->transform(), "Shop", "hud_nav_shop", -432, bottom, &BottomBar::shopButtonWasPressed);
  bottom->mapButtonAnimator = navButton(nav->transform(), "Map", "hud_nav_map", -216, bottom, &BottomBar::mapButtonWasPressed);
  bottom->progressButtonAnimator =
      navButton(nav->transform(), "Progress", "hud_nav_progress", 0, bottom, &BottomBar::progressButtonWasPressed);
  // `navButton` returns the highlight and not the button, so the button is found again by its
  // name. That name must match the one passed just above, and the button must be a direct child of
  // the group.
  bottom->progressBadge = Ref<GameObject>(badge(nav->transform()->find("Progress")));
  bottom->eventsButtonAnimator =
      navButton(nav->transform(), "Events", "hud_nav_events", 216, bottom, &BottomBar::eventsButtonWasPressed);
  bottom->eventsBadge = Ref<GameObject>(badge(nav->transform()->find("Events")));
  bottom->craftingButtonAnimator =
      navButton(nav->transform(), "Crafting", "hud_nav_crafting", 432, bottom, &BottomBar::craftingButtonWasPressed);
  bottom->bottomNavAnimator = Ref<SimpleAnimator>(slide(nav, {0.0f, -kBottomBarHeight - 40.0f}));
}

// One powerup's button: its icon with the stock ("x2") or a plus when there is none, and over a
// locked one the level that unlocks it. The button binds its own press when it boots.
void buildPowerupButton(BottomBar* bottom, Transform* row, const std::string& powerupId) {
  // The id serves as the object's name and picks the art: "bomb" loads "screens_powerup_bomb". A
  // new id therefore needs art under the matching name.
  Image* face =
      PanelStyle::art(powerupId, row, "screens_powerup_" + powerupId, {kPowerupButtonSize, kPowerupButtonSize}, {0, 0});
  auto* powerup = face->gameObject()->addComponent<PlayerPowerupButton>();
  powerup->powerupId = powerupId;
  powerup->icon = Ref<Image>(face);
  powerup->myButton = Ref<Button>(face->gameObject()->addComponent<Button>());

  // Two groups fill the same face, one for each state. The button is built in the unlocked state,
  // with the locked group made after it and switched off further down.
  RectTransform* unlocked = PanelStyle::fullScreen("Unlocked", face->transform());
  powerup->unlockedDetails = Ref<GameObject>(unlocked->gameObject());
  Text* count = hudLabel("Count", unlocked->transform(), {110, 56}, {34, -50}, 44, TextAnchor::MiddleCenter);
  powerup->countLabel = Ref<Text>(count);
  Image* plus = icon("Plus", unlocked->transform(), "particle_plus", {56, 56}, {48, -48});
  // The plus takes the same corner as the count, so it starts hidden and leaves the place to the
  // number.
  plus->gameObject()->setActive(false);
  powerup->plusIcon = Ref<GameObject>(plus->gameObject());

  RectTransform* locked = PanelStyle::fullScreen("Locked", face->transform());
  plate("Shade", locked->transform(), Rgba::fromHex(0x0E1830A0));
  icon("Lock", locked->transform(), "screens_powerup_lock", {64, 64}, {0, 18});
  Text* level = hudLabel("Level", locked->transform(), {kPowerupButtonSize, 44}, {0, -40}, 28, TextAnchor::MiddleCenter);
  // One line however long the level's number; it may reach over the tray's gap.
  level->horizontalOverflowWrap = false;
  powerup->lockedText = Ref<Text>(level);
  locked->gameObject()->setActive(false);
  powerup->lockedDetails = Ref<GameObject>(locked->gameObject());
  bottom->powerupButtons.push_back(Ref<PlayerPowerupButton>(powerup));
}

// The powerup buttons in a row on a tray, between the ball count and the magnet's place. The bar
// orders them by unlock level once they boot; the tray stays first.
void buildPowerupButtons(BottomBar* bottom, Transform* group) {
  RectTransform* row = RectTransform::create("Powerups", group);
  // Four buttons of 130 and five gaps of 12 make 580 units: three gaps between the buttons and one
  // at each end. The height is 130 + 24 = 154. The 4 and the 5 go with the list of ids below, so a
  // fifth powerup would need 5 and 6.
  row->sizeDelta = {4 * kPowerupButtonSize + 5 * kPowerupSpacing, kPowerupButtonSize + 2 * kPowerupSpacing};
  // On a 1080-unit bar the tray runs from -245 to 335 about the middle. The ball count's box ends
  // at -250 and the magnet begins at 370, so the offset of 45 fits the tray between them.
  row->setAnchoredPosition({45.0f, 0.0f});
  auto* layout = row->gameObject()->addComponent<HorizontalLayoutGroup>();
  layout->spacing = kPowerupSpacing;
  layout->childAlignment = TextAnchor::MiddleCenter;
  // The layout only places the buttons; with size control off they keep the 130 units they were
  // made with.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  Image* tray = plate("Tray", row->transform(), Rgba::fromHex(0x0E183080));
  // The tray is a child of the row it backs. Without this the layout would count it as one more
  // item and set it beside the buttons instead of letting it fill the row.
  tray->gameObject()->addComponent<LayoutElement>()->ignoreLayout = true;
  for (const char* powerupId : {"bomb", "freeze", "mallet", "shuffler"})
    buildPowerupButton(bottom, row->transform(), powerupId);
}

// Puts everything used during a level into one holder that slides as a whole. The powerups and the
// magnet have slides of their own inside it, so each can be out while the holder is in.
void buildInLevelButtons(BottomBar* bottom, Transform* bar) {
  RectTransform* holder = PanelStyle::fullScreen("Holder", bar);
  // `slide` parks its target 170 + 40 = 210 units down, so the jump to the end that follows is
  // what puts the holder in view.
  bottom->holderAnimator = Ref<SimpleAnimator>(slide(holder, {0.0f, -kBottomBarHeight - 40.0f}));
  // The holder is in when a level starts; the doc block slides it out and back.
  bottom->holderAnimator->moveToEnd();
  Image* backdrop = plate("GameBackdrop", holder->transform(), kStrip);
  bottom->barBackdropGame = Ref<GameObject>(backdrop->gameObject());

  RectTransform* balls = RectTransform::create("Balls", holder->transform());
  balls->anchorMin = balls->anchorMax = {0.0f, 0.5f};
  balls->sizeDelta = {260.0f, 150.0f};
  balls->setAnchoredPosition({160.0f, 0.0f});
  auto* ballCount = balls->gameObject()->addComponent<BallCountDisplay>();
  Image* ball = icon("Ball", balls->transform(), "treasure_ball_standard", {80, 80}, {-70, 0});
  ballCount->ballIcon = Ref<Image>(ball);
  ballCount->label = Ref<Text>(hudLabel("Count", balls->transform(), {160, 90}, {50, 0}, 64, TextAnchor::MiddleLeft));
  ballCount->label->text = "1";
  // Only the ball's icon pops; the number beside it stays still.
  ballCount->popper = Ref<SimpleAnimator>(pop(ball->gameObject()));

  RectTransform* powerups = PanelStyle::fullScreen("GameButtons", holder->transform());
  bottom->gameButtonsCanvasGroup = Ref<CanvasGroup>(powerups->gameObject()->addComponent<CanvasGroup>());
  // Pressing any powerup button has no effect until this flag is raised. It doesn't cover the
  // magnet, which hangs from the holder and not from this group.
  bottom->gameButtonsCanvasGroup->interactable = false;
  buildPowerupButtons(bottom, powerups->transform());
  bottom->gameButtonsAnimator = Ref<SimpleAnimator>(slide(powerups, {0.0f, -kBottomBarHeight - 40.0f}));

  // At the right edge as the ball count is at the left, so a bar widened for a wide screen slides
  // it out past the screen's edge.
  Button* magnet = iconButton("Magnet", holder->transform(), "hud_magnet", {140, 140}, {-100, 0});
  auto* magnetRect = magnet->gameObject()->getComponent<RectTransform>();
  // Moves the anchor to the right edge, from which the position of -100 given at creation is then
  // measured. This has to precede the slide, whose places are offsets from the same anchor.
  magnetRect->anchorMin = magnetRect->anchorMax = {1.0f, 0.5f};
  auto* recall = magnet->gameObject()->addComponent<PlayerMagnetButton>();
  bind(magnet, recall, &PlayerMagnetButton::pullBackBalls);
  bottom->magnetButton = Ref<PlayerMagnetButton>(recall);
  // Shown, the 140-unit button runs from 170 to 30 units inside the right edge. Hidden, its centre
  // is 160 units beyond that edge, so its near side is 90 units outside.
  bottom->magnetAnimator = Ref<SimpleAnimator>(slide(magnetRect, {160.0f, 0.0f}, 0.25f));
}

void buildBottomBar(Transform* root, PlayfieldSpan playfield) {
  RectTransform* bar = strip("BottomBar", root, 0.0f, kBottomBarHeight);
  fitToPlayfield(bar, 0.0f, kBottomBarHeight, playfield);
  auto* bottom = bar->gameObject()->addComponent<BottomBar>();
  // Both groups fill the same bar. The level's holder starts in place and the navigation starts
  // 210 units below, so the two don't overlap until a slide is run.
  buildInLevelButtons(bottom, bar->transform());
  buildNavigation(bottom, bar->transform());
}

// The recipe behind the panel's template. It makes the card and one button for each table row, so
// a new entry is a new row here plus its handler in the menu.
void buildMainMenu(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {760, 1240}, true);
  auto* menu = root.addComponent<MainMenu>();
  const struct {
    const char* name;
    const char* caption;
    void (MainMenu::*pressed)();
  } rows[] = {{"Inventory", "main_menu_inventory", &MainMenu::inventoryButtonWasPressed},
              {"Achievements", "main_menu_achievements", &MainMenu::achievementsButtonWasPressed},
              {"Shop", "main_menu_shop", &MainMenu::shopButtonWasPressed},
              {"Stickers", "main_menu_stickers", &MainMenu::stickersButtonWasPressed},
              {"Crafting", "main_menu_crafting", &MainMenu::craftingButtonWasPressed},
              {"Settings", "main_menu_settings", &MainMenu::settingsButtonWasPressed},
              {"Navigate", "main_menu_navigate", &MainMenu::navigateButtonWasPressed}};
  // Seven rows, 150 apart, run from 450 to -450 and so lie evenly about the card's middle. An
  // eighth would be centred at -600, only 20 units from the edge of the 1240-unit card.
  float y = 450.0f;
  for (const auto& row : rows) {
    // The caption is looked up below under the name of its button plus " Label", such as "Shop
    // Label", so that lookup depends on how PanelStyle::button names its text.
    Button* button = PanelStyle::button(row.name, card->transform(), row.caption, PanelStyle::kTeal, {0, y});
    // A longer caption (or language) shrinks to stay on one line of its button.
    Text* caption = button->transform()->find(std::string(row.name) + " Label")->gameObject()->getComponent<Text>();
    caption->resizeTextForBestFit = true;
    caption->resizeTextMaxSize = caption->fontSize;
    caption->resizeTextMinSize = 24;
    caption->horizontalOverflowWrap = false;
    bind(button, menu, row.pressed);
    y -= 150.0f;
  }
}

void buildScreenClearMessage(Transform* root) {
  RectTransform* holder = PanelStyle::fullScreen("ScreenClearMessage", root);
  auto* message = holder->gameObject()->addComponent<ScreenClearMessage>();
  RectTransform* banner = RectTransform::create("Banner", holder->transform());
  banner->sizeDelta = {1000.0f, 1000.0f};
  // The banner stays active but starts fully transparent, so nothing shows before its first run.
  banner->gameObject()->addComponent<CanvasGroup>()->alpha = 0.0f;
  auto* track = banner->gameObject()->addComponent<HudFloatTrack>();
  track->rise = 40.0f;
  // The animator is on the holder and the moving parts are on the banner, which it reaches as a
  // child. One 1.6-second run therefore carries message and score together.
  SimpleAnimator* animator = animatorOn(holder->gameObject(), 1.6f);
  animator->childAnimations.push_back(Ref<GameObject>(banner->gameObject()));
  message->myAnimator = Ref<SimpleAnimator>(animator);
  Text* text = hudLabel("Message", banner->transform(), {1000, 1000}, {0, 0}, 104, TextAnchor::MiddleCenter);
  message->myText = Ref<Text>(text);
  // The outline is fetched, not added, so this relies on `hudLabel` giving its labels one; the
  // shadow is added here.
  message->myOutline = Ref<Outline>(text->gameObject()->getComponent<Outline>());
  message->myShadow = Ref<Shadow>(text->gameObject()->addComponent<Shadow>());
  message->myShadow->effectDistance = {6, -6};
  Text* score = hudLabel("Score", banner->transform(), {1000, 120}, {0, -150}, 72, TextAnchor::MiddleCenter);
  score->color = PanelStyle::kGold;
  message->myScore = Ref<Text>(score);
  message->colors = {{"score_aggregation", PanelStyle::kGold}};
  message->keys = {"screen_clear_random_1", "screen_clear_random_2", "screen_clear_random_3"};
  // The text's box covers 1000 x 1000 units in the middle of the screen and stays active while
  // transparent. As a raycast target it could take touches meant for the playfield.
  text->raycastTarget = false;
}

// One pickup note: a label that floats up and fades from where the treasure was collected.
void buildLootNote(GameObject& note) {
  // The note itself is placed by LootPickupNotes, and only its Body child floats and fades.
  // Keeping the two apart stops the float from overwriting the place where the treasure was
  // collected.
  note.addComponent<RectTransform>()->sizeDelta = {400.0f, 100.0f};
  auto* component = note.addComponent<LootNote>();
  RectTransform* body = RectTransform::create("Body", note.transform());
  body->sizeDelta = {400.0f, 100.0f};
  body->gameObject()->addComponent<CanvasGroup>();
  auto* track = body->gameObject()->addComponent<HudFloatTrack>();
  track->rise = 160.0f;
  track->popUntil = 0.15f;
  track->fadeFrom = 0.6f;
  SimpleAnimator* mover = animatorOn(&note, 1.0f);
  mover->childAnimations.push_back(Ref<GameObject>(body->gameObject()));
  component->myMover = Ref<SimpleAnimator>(mover);
  Text* text = hudLabel("Label", body->transform(), {400, 100}, {0, 0}, 52, TextAnchor::MiddleCenter);
  text->color = PanelStyle::kGold;
  component->theLabel = Ref<Text>(text);
}

void buildLootPickupNotes(Transform* root) {
  RectTransform* layer = PanelStyle::fullScreen("LootPickupNotes", root);
  auto* notes = layer->gameObject()->addComponent<LootPickupNotes>();
  Templates::add(kLootNoteTemplate, buildLootNote);
  // The recipe has to be registered before its name can be instantiated. This first note is more
  // than a sample: the pool starts with it, and later notes are copied from it under the same
  // parent.
  GameObject* first = instantiate(kLootNoteTemplate, layer->transform());
  notes->firstNote = Ref<LootNote>(first->getComponent<LootNote>());
}

}  // namespace

// The message and the notes are made after the bars, so they lie over them where they overlap.
void HudTemplate::build(Transform* root, PlayfieldSpan playfield) {
  buildTopBar(root, playfield);
  buildBottomBar(root, playfield);
  buildScreenClearMessage(root);
  buildLootPickupNotes(root);
  // Only the recipe and its placeholder: a parked panel built now would catch the aim drags.
  Templates::add(MainMenu::kPanelName, buildMainMenu);
  HudNavTemplate::build(root);
}

}  // namespace carom
