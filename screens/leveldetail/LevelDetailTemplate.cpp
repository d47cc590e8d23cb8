/*
 * Assembles the level detail screen in code and stores the parts that LevelDetailPanel works with
 * in its Refs. The panel component is added before the parts, since their references and press
 * handlers need it. Parts are pinned to the card's top or bottom edge because the panel changes
 * the layout element's preferred height at run time and CardHeightFollower resizes the card to it.
 * boostToggle also serves BoostToggleArea, so a change to it shows on the screens that use that
 * class too.
 */
#include "screens/leveldetail/LevelDetailTemplate.h"

#include "meta/events/EventPaletteSwapUI.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/leveldetail/CardHeightFollower.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "screens/text/ScreenText.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr float kCardHeight = 1240.0f;

constexpr bool kTop = true;
constexpr bool kBottom = false;

// Holds an element at a distance from the card's top or bottom edge, so it stays put when the
// card changes height.
void pinRect(RectTransform* rect, bool top, float distance) {
  // The sideways offset from the card's middle is kept; only the vertical anchor and distance
  // change. Distances run inwards: 300 from the top gives y = -300, 140 from the bottom gives y =
  // 140. A negative distance puts the element's position outside the card.
  const float x = rect->anchoredPosition().x;
  rect->anchorMin = rect->anchorMax = {0.5f, top ? 1.0f : 0.0f};
  rect->setAnchoredPosition({x, top ? -distance : distance});
}

void pin(Component* element, bool top, float distance) {
  pinRect(element->gameObject()->getComponent<RectTransform>(), top, distance);
}

Image* frame(Transform* card, const char* art) {
  Image* image = PanelStyle::art("Frame", card, art, {0, 0}, {0, 0});
  // Stretched to the card, so the frame follows each height that CardHeightFollower sets.
  image->gameObject()->getComponent<RectTransform>()->stretchToParent();
  image->raycastTarget = false;
  return image;
}

// Icons given the same x lie on the same spot, so the panel has to keep at most one of them
// switched on.
Ref<GameObject> icon(const std::string& name, Transform* parent, const std::string& art, float x) {
  Image* image = PanelStyle::art(name, parent, art, {220, 220}, {x, 0});
  image->raycastTarget = false;
  pin(image, kTop, 300);
  return Ref<GameObject>(image->gameObject());
}

}  // namespace

// The face carries both the toggle and the button. The markers on it ignore raycasts, so that a
// press on a badge or star still reaches the face.
StartWithBoostButton* LevelDetailTemplate::boostToggle(Transform* parent, const std::string& boostID,
                                                       Vector2 position) {
  Image* face = PanelStyle::art("Boost " + boostID, parent, "screens_boost_" + boostID, {200, 200}, position);
  auto* toggle = face->gameObject()->addComponent<StartWithBoostButton>();
  toggle->boostType = boostID;
  Image* on = PanelStyle::art("On", face->transform(), "screens_boost_on", {230, 230}, {0, 0});
  on->raycastTarget = false;
  toggle->onMarker = Ref<GameObject>(on->gameObject());
  Image* badge = PanelStyle::art("Count Badge", face->transform(), "screens_badge", {80, 80}, {70, -70});
  badge->raycastTarget = false;
  Text* count = PanelStyle::label("Count", badge->transform(), {80, 80}, {0, 2}, 44, PanelStyle::kWhite);
  count->fontStyle = kFontBold;
  toggle->countLabel = Ref<Text>(count);
  Image* star = PanelStyle::art("Recommended", face->transform(), "screens_star", {70, 70}, {-70, 70});
  star->raycastTarget = false;
  toggle->recommendedMarker = Ref<GameObject>(star->gameObject());
  // The press handler lives in the button and finds the toggle through a Ref, so it does nothing
  // once the toggle is gone.
  const Ref<StartWithBoostButton> target(toggle);
  face->gameObject()->addComponent<Button>()->onClick().connect([target] {
    if (StartWithBoostButton* t = target.get()) t->powerupButtonWasPressed();
  });
  return toggle;
}

void LevelDetailTemplate::build(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth + 40, kCardHeight});
  // The card draws its own frame, one per height.
  card->gameObject()->getComponent<Image>()->color.a = 0.0f;
  auto* panel = root.addComponent<LevelDetailPanel>();
  Transform* body = card->transform();
  auto* layout = card->gameObject()->addComponent<LayoutElement>();
  panel->layoutControl = Ref<LayoutElement>(layout);
  // The full height, boost row included. layOutBoosts derives the shorter card from it, so it must
  // match the size given to the card above.
  panel->preferredHeight = kCardHeight;
  auto* follower = card->gameObject()->addComponent<CardHeightFollower>();
  follower->layout = Ref<LayoutElement>(layout);
  follower->tallFrame = Ref<Image>(frame(body, "screens_card"));
  follower->shortFrame = Ref<Image>(frame(body, "screens_card_short"));

  Image* ribbon = PanelStyle::art("Ribbon", body, "screens_ribbon", {1000, 220}, {0, 0});
  ribbon->raycastTarget = false;
  // Gives the ribbon a second picture for events. The panel collects these swaps on its first
  // showing and updates them for the level shown.
  EventPaletteSwapUI::addTo(*ribbon, "screens_ribbon", "screens_ribbon_event");
  pin(ribbon, kTop, 30);
  Text* title = PanelStyle::label("Level Title", body, {800, 130}, {0, 0}, 88, PanelStyle::kWhite);
  title->fontStyle = kFontBold;
  pin(title, kTop, 15);
  panel->levelTitle = Ref<Text>(title);

  panel->normalLevelIcon = icon("Character", body, "screens_character", -230);
  panel->docBlockLevelIcon = icon("Doc Block", body, "screens_docblock", -230);
  panel->objectiveClear = icon("Objective Clear", body, "screens_objective_clear", 230);
  panel->objectiveGems = icon("Objective Gems", body, "screens_objective_gems", 230);
  panel->objectivePinatas = icon("Objective Pinatas", body, "screens_objective_pinatas", 230);
  panel->objectivePineapples = icon("Objective Pineapples", body, "screens_objective_pineapples", 230);
  panel->objectiveOozes = icon("Objective Oozes", body, "screens_objective_oozes", 230);
  panel->objectivePainting = icon("Objective Painting", body, "screens_objective_painting", 230);

  Text* objective = PanelStyle::label("Objective", body, {800, 200}, {0, 0}, 68, PanelStyle::kInk);
  objective->fontStyle = kFontBold;
  pin(objective, kTop, 500);
  panel->levelObjective = Ref<Text>(objective);
  Text* best = PanelStyle::label("High Score", body, {800, 80}, {0, 0}, 54, Rgba::fromHex(0x5A6B8CFF));
  pin(best, kTop, 625);
  panel->highScoreDisplay = Ref<Text>(best);

  RectTransform* boosts = RectTransform::create("Start With Boost", body);
  // This height is what the card loses when no boost is needed. It has to stay above 240, or the
  // short card would still reach the follower's limit of 1000 and keep the tall frame.
  boosts->sizeDelta = {840, 330};
  pinRect(boosts, kTop, 835);
  panel->startWithBoostParent = Ref<RectTransform>(boosts);
  PanelStyle::label("Boost Caption", boosts->transform(), {800, 70}, {0, 125}, 48, PanelStyle::kTeal)->text =
      ScreenText::text("menu_level_boosts");
  const std::vector<std::string> types = LevelStartBoosts::current().boostTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Centred like the row in BoostToggleArea::addToggles: four types land at -390, -130, 130 and
    // 390.
    const float x = (static_cast<float>(i) - (static_cast<float>(types.size()) - 1) * 0.5f) * 260.0f;
    panel->boostButtons.emplace_back(boostToggle(boosts->transform(), types[i], {x, -40}));
  }

  // showRevisionButtons pairs buttons and letters by index, so this order must match the one
  // there. The buttons sit at x = -300, 0 and 300, above the card's top edge.
  for (const char* letter : {"a", "b", "c"}) {
    Button* revision = PanelStyle::button(std::string("Revision ") + letter, body, letter, PanelStyle::kGold,
                                          {-300 + 300.0f * (letter[0] - 'a'), 0});
    pin(revision, kTop, -150);
    const Ref<LevelDetailPanel> target(panel);
    const std::string rev = letter;
    revision->onClick().connect([target, rev] {
      if (LevelDetailPanel* p = target.get()) p->playRevisionWasPressed(rev);
    });
    // Hidden from the start, because showRevisionButtons returns early without the debug flag and
    // wouldn't switch them off.
    revision->gameObject()->setActive(false);
    panel->revisionButtons.emplace_back(revision->gameObject());
  }

  const Ref<LevelDetailPanel> target(panel);
  LevelLeaderboardStrip* strip = LeaderboardStripTemplate::build(body, {0, 0}, [target] {
    if (LevelDetailPanel* p = target.get()) p->gameSparksLogInButtonWasPressed();
  });
  // Hangs 160 outside the bottom edge, so the strip moves with that edge when the card gets
  // shorter. Play is pinned to the same edge, 140 inside it.
  pin(strip, kBottom, -160);
  panel->gameSparksParent = Ref<LevelLeaderboardStrip>(strip);
  Button* play = PanelStyle::button("Play", body, "menu_play", PanelStyle::kTeal, {0, 0});
  play->gameObject()->getComponent<RectTransform>()->sizeDelta = {520, 170};
  pin(play, kBottom, 140);
  play->onClick().connect([target] {
    if (LevelDetailPanel* p = target.get()) p->playWasPressed();
  });
}

}  // namespace carom
