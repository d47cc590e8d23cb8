/*
 * Builds the crate, the free gift panel and the map button as object trees in code, and wires the
 * references and button handlers that FreeGiftPanel and FreeGiftCrateButton work with. registerAll
 * files the first two under their names, and has to run before either is instantiated. The map
 * button is no template: its caller passes the slot and the press callback. Crates and buttons
 * that wait for a later step are built switched off, and the panel turns them on.
 */
#include "economy/freegift/FreeGiftTemplates.h"

#include <utility>

#include "economy/freegift/FreeGiftCrateAnimator.h"
#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr Vector2 kCrateSize{250, 250};

// Sets the key rather than the words, and returns the text so that calls can be nested.
Text* localized(Text* text, const char* key) {
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  text->fontStyle = kFontBold;
  return text;
}

void buildCrate(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kCrateSize;
  auto* crate = root.addComponent<FreeGiftCrateButton>();
  crate->animator = Ref<FreeGiftCrateAnimator>(root.addComponent<FreeGiftCrateAnimator>());
  Image* face = root.addComponent<Image>();
  // The face is invisible but still takes the taps for the whole crate; the pictures on top have
  // their raycasts turned off so that they do not get in the way.
  face->color = Rgba{1, 1, 1, 0};
  ScreenCards::bind(root.addComponent<Button>(), crate, &FreeGiftCrateButton::buttonWasPressed);
  const auto picture = [&root](const char* name, const char* art, Vector2 size, Vector2 at) {
    Image* image = PanelStyle::art(name, root.transform(), art, size, at);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return Ref<Image>(image);
  };
  crate->crateIcon = picture("Crate", "freegift_crate", {230, 230}, {0, 0});
  // setItem gives this image its sprite when the crate opens.
  crate->itemIcon = picture("Item", "", {170, 170}, {0, 20});
  crate->coinIcon = picture("Coin", "ui_coin", {150, 150}, {0, 20});
  Text* count = PanelStyle::label("Count", root.transform(), {230, 70}, {0, -90}, 56, PanelStyle::kInk);
  count->fontStyle = kFontBold;
  crate->countLabel = Ref<Text>(count);
}

void buildPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth + 80, 1400});
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<FreeGiftPanel>();
  Transform* at = card->transform();

  Image* banner = PanelStyle::art("Banner", at, "shop_offer_banner", {880, 220}, {0, 590});
  banner->raycastTarget = false;
  localized(PanelStyle::label("Title", banner->transform(), {760, 120}, {0, 10}, PanelStyle::kTitleSize,
                              PanelStyle::kWhite),
            "free_gift_title");
  // The title is a child of the banner, so hiding this object hides both.
  panel->mainBannerParent = Ref<GameObject>(banner->gameObject());

  RectTransform* gridRect = RectTransform::create("Crates", at);
  // Both anchors sit at the centre, which makes sizeDelta the real size and positions offsets from
  // the middle of the card.
  gridRect->anchorMin = gridRect->anchorMax = {0.5f, 0.5f};
  // Three cells and the two gaps of 30 between them: 3 x 250 + 60 = 810 each way.
  gridRect->sizeDelta = {3 * kCrateSize.x + 60, 3 * kCrateSize.y + 60};
  gridRect->setAnchoredPosition({0, 20});
  auto* grid = gridRect->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = kCrateSize;
  grid->spacing = {30, 30};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  // Looks the crate up by name when the panel is built, not when it is registered, so the order of
  // the two registrations does not matter.
  GameObject* crate = instantiate(FreeGiftTemplates::kCrate, gridRect->transform());
  crate->setName(FreeGiftTemplates::kCrate);
  panel->templateButton = Ref<FreeGiftCrateButton>(crate->getComponent<FreeGiftCrateButton>());
  // The template sits in the grid only to be copied by the panel's pool; left on, it would show as
  // a tenth crate.
  crate->setActive(false);

  // The overlay, the crate holder and the claim group are added to the root after the card and in
  // this order, so the overlay covers the grid while the highlighted crate and the claim button
  // draw above it.
  Image* overlay = PanelStyle::fullScreen("Overlay", root.transform())->gameObject()->addComponent<Image>();
  overlay->color = PanelStyle::kBackdrop;
  panel->claimOverlay = Ref<GameObject>(overlay->gameObject());
  overlay->gameObject()->setActive(false);
  RectTransform* holder = RectTransform::create("ClaimCrate", root.transform());
  // Centred anchors let placeHolderOver set the position straight from a point in the parent's
  // space.
  holder->anchorMin = holder->anchorMax = {0.5f, 0.5f};
  holder->sizeDelta = kCrateSize;
  panel->claimCrateParent = Ref<Transform>(holder->transform());

  GameObject* claim = ScreenCards::group("Claim", root.transform(), {900, 400}, {0, -640});
  panel->claimBanner = Ref<GameObject>(claim);
  auto* animator = claim->addComponent<SimpleAnimator>();
  animator->duration = 0.3f;
  // The track slides the whole group with the animator beside it, 760 units between -1400, below
  // the card, and its place at -640.
  auto* slide = claim->addComponent<PanelSlideTrack>();
  RectTransform* claimRect = claim->getComponent<RectTransform>();
  slide->target = Ref<RectTransform>(claimRect);
  slide->shownPosition = {0, -640};
  slide->hiddenPosition = {0, -1400};
  panel->claimAnimator = Ref<SimpleAnimator>(animator);
  Button* take = PanelStyle::button("ClaimButton", claim->transform(), "free_gift_claim", PanelStyle::kTeal, {0, 0});
  ScreenCards::bind(take, panel, &FreeGiftPanel::claimButtonWasPressed);
  panel->claimCurrentGiftButton = Ref<GameObject>(take->gameObject());
  // Off until a crate is picked, as there is nothing to claim before that.
  take->gameObject()->setActive(false);
  // Shares the claim button's place in the group, so the two are meant to be active in turn and
  // not together.
  Button* advert =
      PanelStyle::button("SecondGiftButton", claim->transform(), "free_gift_second_pick", PanelStyle::kCoral, {0, 0});
  advert->gameObject()->getComponent<RectTransform>()->sizeDelta = {620, 140};
  ScreenCards::bind(advert, panel, &FreeGiftPanel::adOfferButtonWasPressed);
  panel->secondGiftAdButton = Ref<GameObject>(advert->gameObject());
  advert->gameObject()->setActive(false);
}

}  // namespace

void FreeGiftTemplates::registerAll() {
  Templates::add(kCrate, buildCrate);
  // The name has to be the one showFreeGift passes to MenuController, hence the shared constant.
  Templates::add(FreeGiftPanel::kPanelName, buildPanel);
}

void FreeGiftTemplates::buildMapButton(Transform* slot, std::function<void()> pressed) {
  Image* badge = PanelStyle::art("FreeGiftButton", slot, "freegift_button", {200, 200}, {0, 0});
  RectTransform* rect = badge->gameObject()->getComponent<RectTransform>();
  // Anchors the badge to the middle of the slot's right edge; the position is set afterwards
  // because it counts from the anchors, here 130 inwards and 60 up.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
  rect->setAnchoredPosition({-130, 60});
  // The badge reaches 100 below its centre, so a caption centred at -104 lies across its lower
  // edge.
  Text* caption = PanelStyle::label("Caption", badge->transform(), {240, 60}, {0, -104}, 40, PanelStyle::kWhite);
  localized(caption, "free_gift_button");
  badge->gameObject()->addComponent<Button>()->onClick().connect(std::move(pressed));
}

}  // namespace carom
