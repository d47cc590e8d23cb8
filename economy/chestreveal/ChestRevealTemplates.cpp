/*
 * Builds the chest reveal's objects in code and registers them as two templates, a reward slot and
 * the whole panel. The panel recipe instantiates the slot template and gives it to ChestOpenPanel
 * as the source for its pool, so the slot has to be registered before a panel is built;
 * registerAll sees to both. The recipes also set the timing: actions on the animation tracks call
 * back at their triggers, and those calls move the reveal from the opened lid to one reward after
 * another.
 */
#include "economy/chestreveal/ChestRevealTemplates.h"

#include <string>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/rewards/QuietArt.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/animation/StarPopTrack.h"
#include "ui/panels/ScreenCards.h"
#include "ui/animation/SimpleAnimationAction.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Longer than the gap to the next pop: with starts about 0.155 seconds apart and 0.35 seconds
// each, up to three slots move at once.
constexpr float kPopSeconds = 0.35f;
// The next reward starts once this one has swollen most of the way. Off the 60 Hz frame grid: a
// frame landing exactly on a trigger crosses it on neither side.
constexpr float kNextPopAt = 0.155f;
constexpr float kOpeningSeconds = 0.6f;
// Also off the frame grid, since 0.305 seconds is 18.3 frames at 60 Hz. The lid opens about
// halfway through the 0.6 seconds.
constexpr float kLidOpensAt = 0.305f;

// Pairs a box type with the stem of its art names; buildChest adds "_closed" and "_open" to it.
struct Look {
  BoxType type;
  const char* art;
};
// Looks without art of their own keep the last chest shown.
constexpr Look kLooks[] = {{BoxType::standard, "chest_standard"},
                           {BoxType::map, "chest_map"},
                           {BoxType::star, "chest_star"},
                           {BoxType::eventChest, "chest_event"}};

void buildItem(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {325, 318};
  auto* item = root.addComponent<ChestOpenItem>();
  // The visible parts sit under this holder, which carries the animation, while the root stays the
  // cell that the grid places.
  GameObject* display = ScreenCards::group("DisplayHolder", rect->transform(), {300, 300}, {0, 0});
  auto* pop = display->addComponent<SimpleAnimator>();
  pop->duration = kPopSeconds;
  display->addComponent<StarPopTrack>()->overshoot = 1.2f;
  auto* next = display->addComponent<SimpleAnimationAction>();
  next->rule.forwardTrigger = kNextPopAt;
  // appear drives these two together: the animator plays the pop, and the action beside it runs
  // the completion that starts the next slot.
  item->openChestAnimator = Ref<SimpleAnimator>(pop);
  item->openChestAction = Ref<SimpleAnimationAction>(next);
  item->displayHolder = Ref<GameObject>(display);
  Transform* at = display->transform();
  quietArt("Plate", at, "reward_plate", {280, 280}, {0, 0});
  // The item and coin icons share one spot, because choosePicture leaves just one of them showing.
  item->itemIcon = Ref<Image>(quietArt("ItemIcon", at, "reward_powerup", {190, 190}, {0, 26}));
  item->coinIcon = Ref<Image>(quietArt("CoinIcon", at, "ui_coin", {170, 170}, {0, 26}));
  GameObject* crate = ScreenCards::group("CrateHolder", at, {190, 190}, {0, 26});
  item->crateHolder = Ref<GameObject>(crate);
  item->crateIcon = Ref<Image>(quietArt("CrateIcon", crate->transform(), "reward_crate", {190, 190}, {0, 0}));
  Text* count = PanelStyle::label("CountLabel", at, {280, 70}, {0, -100}, 50, PanelStyle::kInk);
  count->fontStyle = kFontBold;
  item->countLabel = Ref<Text>(count);
}

void buildChest(ChestOpenPanel& panel, Transform* parent) {
  GameObject* holder = ScreenCards::group("BigChest", parent, {460, 420}, {0, 470});
  panel.bigChestHolder = Ref<Transform>(holder->transform());
  for (const Look& look : kLooks) {
    const std::string name = look.art;
    ChestObjectSwap swap;
    swap.type = look.type;
    swap.closed = Ref<GameObject>(
        quietArt(name + "_closed", holder->transform(), name + "_closed", {440, 400}, {0, 0})->gameObject());
    swap.open = Ref<GameObject>(
        quietArt(name + "_open", holder->transform(), name + "_open", {440, 400}, {0, 0})->gameObject());
    // Both pictures start hidden; panelWillMoveIn shows the closed one of the current look.
    swap.hide();
    panel.chests.push_back(swap);
  }
  // Gives the first reveal a chest even when its box type matches none of the looks built above.
  panel.currentChest = 0;
  auto* opening = holder->addComponent<SimpleAnimator>();
  opening->duration = kOpeningSeconds;
  auto* lid = holder->addComponent<SimpleAnimationAction>();
  lid->rule.forwardTrigger = kLidOpensAt;
  const Ref<ChestOpenPanel> self(&panel);
  // Fires before the end of the track, where openButtonWasPressed starts the first reward, so the
  // open picture is up before anything pops out.
  lid->forwardAction = [self] {
    if (ChestOpenPanel* p = self.get()) {
      p->openChest();
      p->playSoundOnWumbleBounce();
    }
  };
  panel.openAnimator = Ref<SimpleAnimator>(opening);
}

void buildPanelRecipe(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  root.addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  auto* panel = root.addComponent<ChestOpenPanel>();
  Transform* at = rect->transform();
  Text* title = PanelStyle::label("Title", at, {1000, 120}, {0, 790}, PanelStyle::kTitleSize, PanelStyle::kGold);
  title->fontStyle = kFontBold;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "chest_reveal_title";
  buildChest(*panel, at);

  RectTransform* items = RectTransform::create("ItemDisplay", at);
  items->sizeDelta = {1060, 1040};
  items->setAnchoredPosition({0, -330});
  auto* grid = items->gameObject()->addComponent<GridLayoutGroup>();
  grid->childAlignment = TextAnchor::UpperCenter;
  panel->itemDisplayLayout = Ref<GridLayoutGroup>(grid);
  // Created by name, so the slot template must already be registered. The object stays inactive as
  // the source for the pool; setItem activates the slots that receive a reward.
  GameObject* templateItem = instantiate(ChestRevealTemplates::kItemTemplate, items->transform());
  templateItem->setName(ChestRevealTemplates::kItemTemplate);
  templateItem->setActive(false);
  panel->templateItem = Ref<ChestOpenItem>(templateItem->getComponent<ChestOpenItem>());

  Button* open = PanelStyle::button("OpenButton", at, "chest_open", PanelStyle::kGold, {0, 130});
  ScreenCards::bind(open, panel, &ChestOpenPanel::openButtonWasPressed);
  panel->openButton = Ref<GameObject>(open->gameObject());
  Button* claim = PanelStyle::button("ClaimButton", at, "chest_claim", PanelStyle::kTeal, {0, -890});
  ScreenCards::bind(claim, panel, &ChestOpenPanel::claimButtonWasPressed);
  panel->claimButton = Ref<GameObject>(claim->gameObject());
  // Hidden until they can be used: panelDidMoveIn brings the open button and showClaimButton the
  // other.
  open->gameObject()->setActive(false);
  claim->gameObject()->setActive(false);
}

}  // namespace

void ChestRevealTemplates::registerAll() {
  // A name that is already registered is left alone, so calling this again changes nothing and a
  // template added earlier stays in force.
  if (!Templates::contains(kItemTemplate)) Templates::add(kItemTemplate, buildItem);
  if (!Templates::contains(ChestOpenPanel::kPanelName)) Templates::add(ChestOpenPanel::kPanelName, buildPanelRecipe);
}

GameObject* ChestRevealTemplates::buildPanel(Transform* root) {
  // Registering here means a caller can build the panel without any setup call first.
  registerAll();
  GameObject* panel = instantiate(ChestOpenPanel::kPanelName, root);
  if (panel) panel->setName(ChestOpenPanel::kPanelName);
  return panel;
}

}  // namespace carom
