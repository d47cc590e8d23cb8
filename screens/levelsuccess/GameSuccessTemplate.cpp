/*
 * Builds the whole success screen in code under one root object and hands the parts to
 * GameSuccessPanel through its Refs. The panel component is added early so that each part can be
 * stored as it is made. Buttons call back into the panel through a Ref, and parts that depend on
 * the result, such as the stars, share button and coin banner, get their visible state from the
 * panel when it moves in. The root's children run from sky and fireworks through the card to the
 * confetti.
 */
#include "screens/levelsuccess/GameSuccessTemplate.h"

#include "meta/events/EventPaletteSwapUI.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/adverts/AdvertScreenTemplates.h"
#include "screens/adverts/EarnCoinsAdOffer.h"
#include "screens/celebration/CelebrationShower.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/levelsuccess/GameSuccessWumbleSounds.h"
#include "ui/animation/StarPopTrack.h"
#include "screens/text/ScreenText.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// All three stars share this pop time.
constexpr float kStarPopSeconds = 0.45f;

Text* bigLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize, Rgba colour) {
  Text* text = PanelStyle::label(name, parent, size, position, fontSize, colour);
  text->fontStyle = kFontBold;
  return text;
}

// A star slot: the empty socket, and the gold star that pops into it.
Ref<SimpleAnimator> starSlot(Transform* parent, int index, Vector2 position, float size) {
  // The socket is a separate picture that stays put, so the slot can still be seen while its star
  // waits to pop.
  PanelStyle::art("Star Socket " + std::to_string(index), parent, "screens_star_empty", {size, size}, position)
      ->raycastTarget = false;
  Image* star = PanelStyle::art("Star " + std::to_string(index), parent, "screens_star", {size, size}, position);
  star->raycastTarget = false;
  auto* animator = star->gameObject()->addComponent<SimpleAnimator>();
  animator->duration = kStarPopSeconds;
  // The track sits on the same object as the animator, whose duration is set above; starCheck
  // later plays that animator forward.
  star->gameObject()->addComponent<StarPopTrack>();
  return Ref<SimpleAnimator>(animator);
}

// The shower covers the full screen rather than the card, so particles can fall across the whole
// panel.
CelebrationShower* shower(const std::string& name, Transform* parent) {
  RectTransform* area = PanelStyle::fullScreen(name, parent);
  return area->gameObject()->addComponent<CelebrationShower>();
}

}  // namespace

void GameSuccessTemplate::build(GameObject& root) {
  root.addComponent<RectTransform>()->stretchToParent();
  root.addComponent<PanelMover>()->panelIsModal = true;
  Image* sky = PanelStyle::art("Sky", root.transform(), "screens_success_sky", {1080, 1920}, {0, 0});
  // Stretching replaces the fixed 1080 by 1920 size, so the sky fills the root at other screen
  // shapes.
  sky->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* panel = root.addComponent<GameSuccessPanel>();

  panel->fireworksParticles = Ref<CelebrationShower>(shower("Fireworks", root.transform()));

  Image* cardFrame = PanelStyle::art("Card", root.transform(), "screens_card", {940, 1240}, {0, -20});
  cardFrame->raycastTarget = false;
  RectTransform* card = cardFrame->gameObject()->getComponent<RectTransform>();
  Transform* body = card->transform();
  Image* ribbon = PanelStyle::art("Ribbon", body, "screens_ribbon", {1020, 230}, {0, 590});
  ribbon->raycastTarget = false;
  EventPaletteSwapUI::addTo(*ribbon, "screens_ribbon", "screens_ribbon_event");
  panel->titleLabel = Ref<Text>(bigLabel("Title", body, {820, 130}, {0, 605}, 84, PanelStyle::kWhite));
  panel->levelNumber = Ref<Text>(bigLabel("Level Number", body, {800, 90}, {0, 430}, 64, PanelStyle::kInk));

  RectTransform* starsParent = RectTransform::create("Level Stars", body);
  // Both anchors sit at the parent's centre, so sizeDelta is the plain size and the position is an
  // offset from the centre of the card.
  starsParent->anchorMin = starsParent->anchorMax = {0.5f, 0.5f};
  starsParent->sizeDelta = {860, 300};
  starsParent->setAnchoredPosition({0, 240});
  panel->levelStarsParent = Ref<GameObject>(starsParent->gameObject());
  RectTransform* three = PanelStyle::fullScreen("Three Stars", starsParent->transform());
  panel->threeStarsParent = Ref<GameObject>(three->gameObject());
  // The order must stay 1, 2, 3, because kStarSteps picks stars by index: the entry at 0 pops at a
  // third of the bar and the entry at 2 when it is full.
  panel->stars = {starSlot(three->transform(), 1, {-250, 0}, 200), starSlot(three->transform(), 2, {0, 40}, 250),
                  starSlot(three->transform(), 3, {250, 0}, 200)};
  // A sibling of the three stars under the same parent, so resetStars can hide it while they stay
  // visible.
  Image* hero = PanelStyle::art("Hero Star", starsParent->transform(), "screens_star", {120, 120}, {0, -120});
  panel->heroStarParent = Ref<GameObject>(hero->gameObject());

  RectTransform* scoreGroup = RectTransform::create("Score", body);
  scoreGroup->anchorMin = scoreGroup->anchorMax = {0.5f, 0.5f};
  scoreGroup->sizeDelta = {860, 330};
  scoreGroup->setAnchoredPosition({0, -80});
  // The frame, fill, notches and both score labels hang under this group, so the single entry in
  // scoreObjects shows or hides them together.
  panel->scoreObjects.emplace_back(scoreGroup->gameObject());
  PanelStyle::art("Thermometer Frame", scoreGroup->transform(), "screens_bar_frame", {760, 84}, {0, 110})
      ->raycastTarget = false;
  Image* fill = PanelStyle::art("Thermometer", scoreGroup->transform(), "screens_bar_fill", {730, 56}, {0, 110});
  // The filled type makes setFillAmount reveal the bar sideways as the score climbs, in place of
  // resizing it.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  panel->starThermometer = Ref<Image>(fill);
  // The fill is 730 wide and centred, so it starts at -365. The notches land at about -121.7 and
  // 121.7, one and two thirds along, next to the thresholds 0.33 and 0.66.
  for (int i = 1; i <= 2; ++i) {
    PanelStyle::art("Thermometer Notch " + std::to_string(i), scoreGroup->transform(), "screens_notch", {14, 70},
                    {-365 + 730.0f * i / 3.0f, 110})
        ->raycastTarget = false;
  }
  panel->thisScore = Ref<Text>(bigLabel("This Score", scoreGroup->transform(), {800, 130}, {0, -10}, 110,
                                        PanelStyle::kCoral));
  panel->highScore = Ref<Text>(bigLabel("High Score", scoreGroup->transform(), {800, 80}, {0, -120}, 56,
                                        Rgba::fromHex(0x5A6B8CFF)));

  Image* character = PanelStyle::art("Character", body, "screens_character", {240, 240}, {-250, -440});
  character->raycastTarget = false;
  // panelDidMoveIn looks for this component on the character; without it the delayed cheer is
  // skipped.
  character->gameObject()->addComponent<GameSuccessWumbleSounds>();
  panel->wumbleVictory = Ref<GameObject>(character->gameObject());

  // The handlers below share this Ref and test it, so a press after the panel has gone does
  // nothing.
  const Ref<GameSuccessPanel> target(panel);
  Button* next = PanelStyle::button("Continue", body, "menu_success_continue", PanelStyle::kTeal, {140, -440});
  next->gameObject()->getComponent<RectTransform>()->sizeDelta = {440, 160};
  next->onClick().connect([target] {
    if (GameSuccessPanel* p = target.get()) p->mapButtonWasPressed();
  });
  panel->gameSparksParent = Ref<LevelLeaderboardStrip>(LeaderboardStripTemplate::build(body, {0, -770}, [target] {
    if (GameSuccessPanel* p = target.get()) p->gameSparksLogInButtonWasPressed();
  }));
  Button* share = PanelStyle::button("Share", body, "menu_share", PanelStyle::kGold, {300, 470});
  share->gameObject()->getComponent<RectTransform>()->sizeDelta = {220, 110};
  share->onClick().connect([target] {
    if (GameSuccessPanel* p = target.get()) p->shareButtonWasPressed();
  });
  panel->shareButton = Ref<GameObject>(share->gameObject());
  // Starts hidden; panelWillMoveIn shows it only when sharing is supported and switched on in the
  // configuration.
  share->gameObject()->setActive(false);
  panel->coinOfferBanner =
      Ref<GameObject>(AdvertScreenTemplates::earnCoinsBanner(body, {0, -290})->gameObject());

  // Made last, after the card, whereas the fireworks were made before it.
  panel->confettiParticles = Ref<CelebrationShower>(shower("Confetti", root.transform()));
}

}  // namespace carom
