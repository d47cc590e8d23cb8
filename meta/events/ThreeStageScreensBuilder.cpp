/*
 * Builds the five screens of the three-stage event as object trees in code: each builder makes a
 * full-screen panel with a card, puts that screen's own component on the panel object and hands it
 * references to the texts, bars, chests and buttons it works with. Small helpers create the shared
 * pieces and return pointers, so a builder only places them and stores them. Buttons are bound
 * straight to methods of the component that owns the screen or the pop-up, and from then on those
 * components drive what was built. The stage bar gets its geometry from one width constant and
 * from the fill fractions of the bar component itself.
 */
#include "meta/events/ThreeStageScreensBuilder.h"

#include <string>
#include <vector>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/freegift/FreeGiftTemplates.h"
#include "meta/events/EventsController.h"
#include "meta/events/ThreeStageCollectButton.h"
#include "meta/events/ThreeStageEventBuyInPanel.h"
#include "meta/events/ThreeStageEventLostProgress.h"
#include "meta/events/ThreeStageEventProgress.h"
#include "meta/events/ThreeStageEventStart.h"
#include "meta/events/ThreeStageEventSuccess.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kStageCardHeight = 1500.0f;
// Both the filled images and the stage marks are measured against this width. Giving one of them a
// width of its own would shift the marks away from the points where the fill stops.
constexpr float kBarWidth = 760.0f;
// The spacing in rewardSlots centres exactly three slots, so another count here also needs another
// offset there.
constexpr int kRewardSlots = 3;
constexpr Rgba kBarBack = Rgba::fromHex(0x3B2F5CFF);
constexpr Rgba kBarFill = Rgba::fromHex(0xFFC23DFF);
constexpr Rgba kBarNext = Rgba::fromHex(0xFFE9B0B0);

// With a key, the label gets a LocalizedUIText and its caption is fixed by that key. Without one
// it has no text source of its own; the labels built that way here are all stored in a field of
// their panel's component, such as the countdowns and the coin cost.
Text* stageLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
                 const char* key = nullptr) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  if (key != nullptr) text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A full-screen panel with a dimmed backdrop and a card, over the map; answers the card. A panel
// with a way back raises the shared close button above itself, or the backdrop would cover it.
Transform* stagePanel(Transform* root, const char* name, bool closes = true) {
  RectTransform* rect = PanelStyle::fullScreen(name, root);
  // The mover and the bar settings sit on the full-screen object, the same one that later receives
  // the screen's own component.
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  auto* bars = rect->gameObject()->addComponent<PanelUIButtonTwiddler>();
  bars->showClose = closes;
  bars->showMapCamera = true;
  PanelStyle::backdrop(rect->transform());
  // The card has to be a direct child of the full-screen object: the builders get only the card
  // back and reach the panel through card->parent() to add their component. An extra layer in
  // between would put that component on the wrong object.
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth + 80, kStageCardHeight});
  PanelStyle::art("Disco", card->transform(), "event_preview_disco", {420, 420}, {0, 470});
  return card->transform();
}

// A bar image that shows a fraction of its width: at a fill amount of 0.5, 380 of the 760 units
// are visible. It starts empty, so nothing shows until the progress bar component sets an amount,
// and it takes no touches.
Image* filledBar(const std::string& name, Transform* parent, Rgba colour) {
  Image* image = PanelStyle::art(name, parent, "", {kBarWidth, 56}, {0, 0});
  image->color = colour;
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->setFillAmount(0.0f);
  image->raycastTarget = false;
  return image;
}

ThreeStageProgressBar* stageBar(Transform* card, float y) {
  // The back is 20 units wider and 20 higher than the fills (780 by 76 against 760 by 56), which
  // leaves a rim of 10 on each side of the centred fills.
  Image* back = PanelStyle::art("StageBar", card, "", {kBarWidth + 20, 76}, {0, y});
  back->color = kBarBack;
  // The component lives on the back image, and the two fills are its children. Both references are
  // set before the bar is returned, so a panel receives a bar it can drive at once.
  auto* bar = back->gameObject()->addComponent<ThreeStageProgressBar>();
  bar->blinkyBar = Ref<Image>(filledBar("Next", back->transform(), kBarNext));
  bar->fillBar = Ref<Image>(filledBar("Fill", back->transform(), kBarFill));
  // The marks between the stages.
  for (float at : {bar->stage1Fill, bar->stage2Fill}) {
    // A fill fraction runs from 0 to 1 while positions count from the middle of the bar, hence the
    // 0.5. Stage 1 at 0.19 gives (0.19 - 0.5) * 760 = -235.6, stage 2 at 0.5 gives 0. The
    // fractions are read once here, so changing them on the bar afterwards does not move the
    // marks.
    Image* mark = PanelStyle::art("StageMark", back->transform(), "", {8, 76}, {(at - 0.5f) * kBarWidth, 0});
    mark->color = PanelStyle::kWhite;
  }
  return bar;
}

// T is deduced from the target and from the method alike, so both must name the same class. A
// handler inherited from a base class would not compile here without a cast.
template <class T>
Button* boundButton(const std::string& name, Transform* parent, const char* caption, Rgba colour, Vector2 at, T* target,
                    void (T::*method)()) {
  Button* button = PanelStyle::button(name, parent, caption, colour, at);
  ScreenCards::bind(button, target, method);
  return button;
}

// Creates the crates in index order from left to right, and that order is what the panels keep in
// their items. The crate template must carry a RectTransform and a FreeGiftCrateButton, since both
// are used without a check.
std::vector<Ref<FreeGiftCrateButton>> rewardSlots(Transform* card, float y) {
  std::vector<Ref<FreeGiftCrateButton>> slots;
  for (int i = 0; i < kRewardSlots; ++i) {
    GameObject* crate = instantiate(FreeGiftTemplates::kCrate, card);
    crate->setName("RewardSlot" + std::to_string(i));
    // Slots 0, 1 and 2 land at x = -280, 0 and 280.
    crate->getComponent<RectTransform>()->setAnchoredPosition({(i - 1) * 280.0f, y});
    auto* slot = crate->getComponent<FreeGiftCrateButton>();
    slot->resetButton(i);
    slots.emplace_back(slot);
  }
  return slots;
}

// The two pictures of one stage chest. They are separate objects so that a panel can switch
// between them by activating one and deactivating the other.
struct Chests {
  Ref<GameObject> closed;
  Ref<GameObject> open;
};

// Both pictures are placed on the same spot, so one of them has to be inactive. The closed one
// shows first.
Chests stageChest(Transform* card, const std::string& name, Vector2 at) {
  Chests chest;
  chest.closed =
      Ref<GameObject>(PanelStyle::art(name + "Closed", card, "chest_event_closed", {180, 180}, at)->gameObject());
  chest.open = Ref<GameObject>(PanelStyle::art(name + "Open", card, "chest_event_open", {180, 180}, at)->gameObject());
  chest.open.get()->setActive(false);
  return chest;
}

// Title, countdown and price stay references because they have no key, while the explanation and
// the countdown's caption are fixed by theirs. The buy button is kept as well as bound, so the
// component can reach it after the build.
void buildBuyIn(Transform* root) {
  Transform* card = stagePanel(root, EventsController::kBuyInPanel);
  auto* panel = card->parent()->gameObject()->addComponent<ThreeStageEventBuyInPanel>();
  panel->eventTitle =
      Ref<Text>(stageLabel("Title", card, {800, 110}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->progressBar = Ref<ThreeStageProgressBar>(stageBar(card, 90));
  stageLabel("Info", card, {800, 240}, {0, -80}, PanelStyle::kBodySize, PanelStyle::kInk, "disco_event_buy_in_info");
  stageLabel("FinishesInLabel", card, {800, 60}, {0, -230}, 44, PanelStyle::kInk, "events_finishes_in");
  panel->finishesInTimerText =
      Ref<Text>(stageLabel("FinishesIn", card, {800, 70}, {0, -290}, PanelStyle::kBodySize, PanelStyle::kCoral));
  PanelStyle::art("Coin", card, "ui_coin", {110, 110}, {-90, -420});
  panel->coinCost =
      Ref<Text>(stageLabel("CoinCost", card, {240, 100}, {60, -420}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->buyButton = Ref<Button>(boundButton("BuyButton", card, "disco_event_buy_in_button", PanelStyle::kTeal,
                                             {0, -580}, panel, &ThreeStageEventBuyInPanel::buyButtonWasPressed));
}

void buildStart(Transform* root) {
  Transform* card = stagePanel(root, EventsController::kStartPanel);
  auto* panel = card->parent()->gameObject()->addComponent<ThreeStageEventStart>();
  panel->titleLabel =
      Ref<Text>(stageLabel("Title", card, {800, 110}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->progressBar = Ref<ThreeStageProgressBar>(stageBar(card, 90));
  stageLabel("Info", card, {800, 240}, {0, -100}, PanelStyle::kBodySize, PanelStyle::kInk, "disco_event_start_info");
  stageLabel("FinishesInLabel", card, {800, 60}, {0, -270}, 44, PanelStyle::kInk, "events_finishes_in");
  panel->finishesInTimerText =
      Ref<Text>(stageLabel("FinishesIn", card, {800, 70}, {0, -330}, PanelStyle::kBodySize, PanelStyle::kCoral));
  boundButton("PlayButton", card, "disco_event_play_button", PanelStyle::kTeal, {0, -560}, panel,
              &ThreeStageEventStart::playDidPress);
  // Small, between the countdown and the play button; the level screens put their toggles in.
  RectTransform* boosts = RectTransform::create("StartWithBoostParent", card);
  boosts->sizeDelta = {900, 200};
  boosts->setAnchoredPosition({0, -430});
  // The holder is laid out at 900 by 200 and then scaled, so it takes about 495 by 110 on the
  // card. What is put inside is scaled with it and can keep its full-size layout.
  boosts->transform()->setLocalScale({0.55f, 0.55f, 1.0f});
  panel->startWithBoostParent = Ref<GameObject>(boosts->gameObject());
}

// A pop-up with its own component, placed on the card of the progress screen. Its buttons call the
// pop-up and not the panel around it, so each stage's claim handles its own presses.
ThreeStageCollectButton* collectPopup(Transform* card, const std::string& name) {
  Image* face = PanelStyle::art(name, card, "ui_card", {760, 600}, {0, -300});
  face->color = PanelStyle::kCream;
  auto* popup = face->gameObject()->addComponent<ThreeStageCollectButton>();
  stageLabel("Header", face->transform(), {700, 100}, {0, 210}, PanelStyle::kTitleSize, PanelStyle::kInk,
             "disco_event_stage_chest");
  GameObject* crate = instantiate(FreeGiftTemplates::kCrate, face->transform());
  crate->getComponent<RectTransform>()->setAnchoredPosition({0, 20});
  popup->itemIcon = Ref<FreeGiftCrateButton>(crate->getComponent<FreeGiftCrateButton>());
  popup->openButton =
      Ref<GameObject>(boundButton(name + "Open", face->transform(), "disco_event_open_chest", PanelStyle::kTeal,
                                  {0, -200}, popup, &ThreeStageCollectButton::buttonDidPress)
                          ->gameObject());
  // This button lies exactly where the open button is, so only one of the two may be active at a
  // time. Both are kept as game objects for that switch.
  popup->continueButton =
      Ref<GameObject>(boundButton(name + "Collect", face->transform(), "disco_event_collect", PanelStyle::kCoral,
                                  {0, -200}, popup, &ThreeStageCollectButton::continueDidPress)
                          ->gameObject());
  // The pop-up starts hidden, and it appears only once its object is activated.
  face->gameObject()->setActive(false);
  return popup;
}

// The fullest of the screens: besides the bar it holds two chest pairs, the reward slots, the
// countdown and the claim pop-ups, all handed to the one component.
void buildProgress(Transform* root) {
  Transform* card = stagePanel(root, EventsController::kProgressPanel);
  auto* panel = card->parent()->gameObject()->addComponent<ThreeStageEventProgress>();
  panel->titleLabel =
      Ref<Text>(stageLabel("Title", card, {800, 110}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->progressBar = Ref<ThreeStageProgressBar>(stageBar(card, 90));
  const Chests first = stageChest(card, "Stage1Chest", {-200, -60});
  const Chests second = stageChest(card, "Stage2Chest", {200, -60});
  panel->stage1ChestClosed = first.closed;
  panel->stage1ChestOpen = first.open;
  panel->stage2ChestClosed = second.closed;
  panel->stage2ChestOpen = second.open;
  panel->items = rewardSlots(card, -300);
  stageLabel("FinishesInLabel", card, {800, 60}, {0, -460}, 44, PanelStyle::kInk, "events_finishes_in");
  panel->finishesInTimerText =
      Ref<Text>(stageLabel("FinishesIn", card, {800, 70}, {0, -520}, PanelStyle::kBodySize, PanelStyle::kCoral));
  boundButton("ContinueButton", card, "disco_event_continue", PanelStyle::kTeal, {0, -640}, panel,
              &ThreeStageEventProgress::continueDidPress);
  // Both pop-ups are built at the same place on the card, one for each of the first two stages, so
  // they are meant to be shown one at a time.
  panel->stage1ClaimPanel = Ref<ThreeStageCollectButton>(collectPopup(card, "Stage1Claim"));
  panel->stage2ClaimPanel = Ref<ThreeStageCollectButton>(collectPopup(card, "Stage2Claim"));
}

// Bar, chests, slots and the continue button use the same coordinates as in buildProgress, so the
// two screens match; move them in both places. There is no countdown and no claim pop-up here, and
// the title is fixed by its key.
void buildLostProgress(Transform* root) {
  Transform* card = stagePanel(root, EventsController::kLostProgressPanel);
  auto* panel = card->parent()->gameObject()->addComponent<ThreeStageEventLostProgress>();
  stageLabel("Title", card, {800, 110}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kCoral, "disco_event_lost_title");
  panel->progressBar = Ref<ThreeStageProgressBar>(stageBar(card, 90));
  const Chests first = stageChest(card, "Stage1Chest", {-200, -60});
  const Chests second = stageChest(card, "Stage2Chest", {200, -60});
  panel->stage1ChestClosed = first.closed;
  panel->stage1ChestOpen = first.open;
  panel->stage2ChestClosed = second.closed;
  panel->stage2ChestOpen = second.open;
  panel->items = rewardSlots(card, -300);
  stageLabel("Info", card, {800, 160}, {0, -480}, PanelStyle::kBodySize, PanelStyle::kInk, "disco_event_lost_info");
  boundButton("ContinueButton", card, "disco_event_continue", PanelStyle::kTeal, {0, -640}, panel,
              &ThreeStageEventLostProgress::continueButtonWasPressed);
}

void buildSuccess(Transform* root) {
  // Only its claim leads on: the run's prize waits on it.
  Transform* card = stagePanel(root, EventsController::kSuccessPanel, false);
  auto* panel = card->parent()->gameObject()->addComponent<ThreeStageEventSuccess>();
  stageLabel("Title", card, {800, 110}, {0, 200}, PanelStyle::kTitleSize, PanelStyle::kInk,
             "disco_event_stage_start_4");
  panel->progressBar = Ref<ThreeStageProgressBar>(stageBar(card, 90));
  // A plain picture, not a chest pair: the component gets no reference to it. The bar is the only
  // field this builder sets.
  PanelStyle::art("Prize", card, "chest_event_closed", {300, 300}, {0, -160});
  stageLabel("Info", card, {800, 200}, {0, -400}, PanelStyle::kBodySize, PanelStyle::kInk, "disco_event_success_info");
  boundButton("ClaimButton", card, "disco_event_claim", PanelStyle::kTeal, {0, -600}, panel,
              &ThreeStageEventSuccess::continueDidPress);
}

}  // namespace

// The builders do not look for panels that already exist, so a second call on the same root would
// build the whole set again.
void ThreeStageScreensBuilder::build(Transform* interfaceRoot) {
  buildBuyIn(interfaceRoot);
  buildStart(interfaceRoot);
  buildProgress(interfaceRoot);
  buildLostProgress(interfaceRoot);
  buildSuccess(interfaceRoot);
}

}  // namespace carom
