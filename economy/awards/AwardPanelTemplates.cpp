/*
 * Builds the object trees of the two award panels and of the coin, and registers each builder as a
 * template. A builder adds components to the given root, creates art and labels below it, and ties
 * them together through Ref fields and callbacks. In both panels the animator on the box is the
 * panel's moveInAnimation; in the generic one the tracks and triggers that open the box, burst the
 * coins and start the sound sit on that same object. The coin template must be registered before
 * the generic panel is built, because that builder instantiates it.
 */
#include "economy/awards/AwardPanelTemplates.h"

#include "economy/awards/AwardCoin.h"
#include "economy/awards/AwardCoinExplosion.h"
#include "economy/awards/BoxSwapTrack.h"
#include "economy/awards/CoinBurstTrack.h"
#include "economy/awards/GenericAwardPanel.h"
#include "economy/awards/LoadoutAwardPanel.h"
#include "economy/rewards/MoveToPositionTrack.h"
#include "economy/rewards/QuietArt.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/animation/StarPopTrack.h"
#include "ui/panels/ScreenCards.h"
#include "ui/animation/SimpleAnimationAction.h"
#include "ui/animation/SimpleAnimationTrigger.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Times of the move-in animation, off the 60 Hz frame grid: a frame landing exactly on a trigger
// crosses it on neither side.
constexpr float kMoveInSeconds = 0.8f;
// At 60 Hz, frame 6 falls at 0.1 s and frame 7 at about 0.117 s, so this lies between the two.
constexpr float kAppearSoundAt = 0.105f;
// Lies between frame 27 (0.45 s) and frame 28 (about 0.467 s). The box swap and the coin burst
// share this value, so the coins leave as the open art appears.
constexpr float kBoxOpensAt = 0.455f;

// A coin has three animators, each on the same object as its track: the flight on the root, the
// pop on the face and the burst on a child. They therefore keep separate durations of 1, 0.3 and 1
// second.
void buildCoin(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {70, 70};
  auto* coin = root.addComponent<AwardCoin>();
  auto* fly = root.addComponent<SimpleAnimator>();
  fly->duration = 1.0f;
  coin->lerpAnimator = Ref<SimpleAnimator>(fly);
  coin->myMoveToPositionAnimation = Ref<MoveToPositionTrack>(root.addComponent<MoveToPositionTrack>());
  Image* face = quietArt("Coin", rect->transform(), "ui_coin", {70, 70}, {0, 0});
  coin->Coin = Ref<GameObject>(face->gameObject());
  coin->svg = Ref<Image>(face);
  auto* flash = face->gameObject()->addComponent<SimpleAnimator>();
  flash->duration = 0.3f;
  face->gameObject()->addComponent<StarPopTrack>()->overshoot = 1.4f;
  coin->flashAnimator = Ref<SimpleAnimator>(flash);
  GameObject* burst = GameObject::create("Burst", rect->transform());
  auto* spread = burst->addComponent<SimpleAnimator>();
  spread->duration = 1.0f;
  // The track sits on the child but passes its progress to the AwardCoin on the root, so it needs
  // this reference to move anything.
  burst->addComponent<CoinBurstTrack>()->coin = Ref<AwardCoin>(coin);
  coin->explosionAnimator = Ref<SimpleAnimator>(spread);
}

// A template because LoadoutAwardPanel does not derive from AwardPanelBase, yet both have a
// panelDidTap. The button goes on the panel's own object, which is where
// AwardPanelBase::panelWillMoveIn looks for it.
template <class Panel>
void bindTap(GameObject& root, Panel* panel) {
  auto* tap = root.addComponent<Button>();
  // The handler asks the Ref at each tap, so a tap that finds no panel does nothing.
  const Ref<Panel> target(panel);
  tap->onClick().connect([target] {
    if (Panel* p = target.get()) p->panelDidTap();
  });
}

Text* boldLabel(const char* name, Transform* parent, Vector2 size, Vector2 position, int fontSize, Rgba colour) {
  Text* text = PanelStyle::label(name, parent, size, position, fontSize, colour);
  text->fontStyle = kFontBold;
  return text;
}

void buildGenericAwardPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  auto* panel = root.addComponent<GenericAwardPanel>();
  bindTap(root, panel);
  Transform* at = card->transform();
  panel->bannerLabel = Ref<Text>(boldLabel("Banner", at, {800, 110}, {0, 190}, PanelStyle::kTitleSize, PanelStyle::kCoral));

  Image* box = quietArt("Box", at, "reward_crate", {300, 270}, {0, -10});
  GameObject* boxObject = box->gameObject();
  auto* moveIn = boxObject->addComponent<SimpleAnimator>();
  moveIn->duration = kMoveInSeconds;
  boxObject->addComponent<StarPopTrack>()->overshoot = 1.15f;
  auto* swapper = boxObject->addComponent<BoxSwapTrack>();
  swapper->box = Ref<Image>(box);
  swapper->swapAt = kBoxOpensAt;
  auto* burst = boxObject->addComponent<SimpleAnimationAction>();
  burst->rule.forwardTrigger = kBoxOpensAt;
  const Ref<GenericAwardPanel> self(panel);
  burst->forwardAction = [self] {
    if (GenericAwardPanel* p = self.get()) p->burstCoins();
  };
  auto* sound = boxObject->addComponent<SimpleAnimationTrigger>();
  // One moment serves both directions: moving in, the sound and its loop start at 0.105 s, and on
  // the way back the loop stops when the time falls to that point again, close to the end of the
  // reverse play.
  sound->rule.forwardTrigger = sound->rule.reverseTrigger = kAppearSoundAt;
  sound->rule.triggerReverse = true;
  sound->forwardTriggerEvent.connect([self] {
    if (GenericAwardPanel* p = self.get()) p->soundEventTrigger(true);
  });
  sound->reverseTriggerEvent.connect([self] {
    if (GenericAwardPanel* p = self.get()) p->soundEventTrigger(false);
  });
  panel->moveInAnimation = Ref<SimpleAnimator>(moveIn);
  panel->SVGSwapper = Ref<BoxSwapTrack>(swapper);
  // A child of the box, so it follows the box's transform.
  panel->icon = Ref<Image>(quietArt("Icon", boxObject->transform(), "ui_coin", {150, 150}, {0, 30}));
  // The first string of each pair is what setPanelContext compares with the context's iconName,
  // without regard to case.
  panel->svgIconAssets = {{"coins", "ui_coin"}, {"hearts", "ui_heart"}, {"infinitelives", "ui_heart_infinite"}};
  // Each row is type, open art, closed art, in the order of the Box fields; exchanging the two
  // names would start the panel with an open box.
  panel->Boxes = {{BoxType::standard, "chest_standard_open", "chest_standard_closed"},
                  {BoxType::map, "chest_map_open", "chest_map_closed"},
                  {BoxType::star, "chest_star_open", "chest_star_closed"},
                  {BoxType::eventChest, "chest_event_open", "chest_event_closed"}};

  GameObject* explosion = ScreenCards::group("CoinExplosion", at, {10, 10}, {0, 20});
  auto* exploder = explosion->addComponent<AwardCoinExplosion>();
  GameObject* coin = instantiate(AwardPanelTemplates::kCoinTemplate, explosion->transform());
  // Switched off at once, so the coin handed to the exploder does not itself show in the panel.
  coin->setActive(false);
  exploder->coin = Ref<AwardCoin>(coin->getComponent<AwardCoin>());
  exploder->coinExplosionSoundKey = "UI_Award_Panel_Appear_x10";
  // The coin display of the top bar sits in the top-left corner.
  RectTransform* target = RectTransform::create("CoinTarget", root.transform());
  // Both anchors at x 0 and y 1 pin the target to the corner of the root rather than of the card;
  // the position then puts it 140 to the right and 90 down.
  target->anchorMin = target->anchorMax = {0.0f, 1.0f};
  target->setAnchoredPosition({140, -90});
  exploder->coinLerpEndPoint = Ref<Transform>(target->transform());
  panel->coinExploder = Ref<AwardCoinExplosion>(exploder);

  PanelStyle::label("TapToContinue", at, {800, 70}, {0, -205}, 44, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "award_tap_to_continue";
}

// The animator here carries no triggers, so the panel plays no sound from its animation, and the
// box art stays the same throughout.
void buildLoadoutAwardPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  auto* panel = root.addComponent<LoadoutAwardPanel>();
  bindTap(root, panel);
  Transform* at = card->transform();
  boldLabel("Title", at, {800, 110}, {0, 190}, PanelStyle::kTitleSize, PanelStyle::kTeal)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "award_loadout_title";
  Image* glow = quietArt("Particles", at, "screens_spark", {300, 300}, {0, 30});
  panel->particleQuad = Ref<Image>(glow);
  Image* box = quietArt("Box", at, "reward_crate", {200, 200}, {0, 30});
  auto* moveIn = box->gameObject()->addComponent<SimpleAnimator>();
  moveIn->duration = 0.5f;
  box->gameObject()->addComponent<StarPopTrack>();
  panel->moveInAnimation = Ref<SimpleAnimator>(moveIn);
  // Holds the bare number written by LoadoutAwardPanel::setPanelContext; the title above it is a
  // fixed text found by key.
  panel->coinAmount = Ref<Text>(boldLabel("Amount", at, {400, 80}, {0, -120}, PanelStyle::kBodySize, PanelStyle::kInk));
  PanelStyle::label("TapToContinue", at, {800, 70}, {0, -205}, 44, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "award_tap_to_continue";
}

}  // namespace

// The contains checks let this run more than once, as it does on each call of buildPanels.
void AwardPanelTemplates::registerAll() {
  if (!Templates::contains(kCoinTemplate)) Templates::add(kCoinTemplate, buildCoin);
  if (!Templates::contains(GenericAwardPanel::kPanelName)) Templates::add(GenericAwardPanel::kPanelName, buildGenericAwardPanel);
  if (!Templates::contains(LoadoutAwardPanel::kPanelName)) Templates::add(LoadoutAwardPanel::kPanelName, buildLoadoutAwardPanel);
}

void AwardPanelTemplates::buildPanels(Transform* root) {
  registerAll();
  for (const char* name : {GenericAwardPanel::kPanelName, LoadoutAwardPanel::kPanelName}) {
    // The object takes its kPanelName; for the loadout panel that is the name awardLoadoutBox
    // passes to MenuController::showUI.
    if (GameObject* panel = instantiate(name, root)) panel->setName(name);
  }
}

}  // namespace carom
