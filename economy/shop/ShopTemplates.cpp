/*
 * Builds the shop's reward rows, item entries and three panels in code, and registers each builder
 * under a name. The recipes nest: panels instantiate entries by name, and each entry instantiates
 * a reward row the same way. Builders wire the created parts into the component fields that the
 * panels and buttons work with later. Positions inside a card are measured from its centre, while
 * the shop's title, coin strip and list hang from the top of the screen.
 */
#include "economy/shop/ShopTemplates.h"

#include <string>

#include "economy/offers/SpecialOfferPanel.h"
#include "economy/shop/BundleDisplayItem.h"
#include "economy/shop/MiniShopPanel.h"
#include "economy/shop/ShopCoinStrip.h"
#include "economy/shop/ShopPanel.h"
#include "economy/store/ShopBundleButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr Vector2 kEntrySize{960, 500};
// Only the width is used, for the mini shop's list. The entries there are the 960 by 500 cards
// scaled by 0.92, which makes them about 883 by 460.
constexpr Vector2 kMiniEntrySize{880, 460};
constexpr Vector2 kGridBox{560, 280};
constexpr Rgba kRibbon = Rgba::fromHex(0xE8553DFF);

// The key is set here, and the component on the same object supplies the wording, which is why the
// labels are created with no text of their own.
Text* localized(Text* text, const char* key) {
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// With a zero sizeDelta the rectangle covers exactly the part of the parent between its anchors,
// so it follows the parent when that is resized.
RectTransform* stretched(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = {0, 0};
  rect->setAnchoredPosition({0, 0});
  return rect;
}

// A reward row: the picture on the left, the amount on the right, sized by the entry's grid.
void buildRewardRow(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {225, 150};
  auto* row = root.addComponent<BundleDisplayItem>();
  // The parts are placed by fractions because the grid decides the row's size. At 225 by 150 the
  // picture gets about 101 by 120 and the amount about 119 in width, with a gap of 4.5 between
  // them.
  RectTransform* icon = stretched("Icon", root.transform(), {0.0f, 0.1f}, {0.45f, 0.9f});
  auto* image = icon->gameObject()->addComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  row->iconDisplay = Ref<Image>(image);
  RectTransform* amount = stretched("Amount", root.transform(), {0.47f, 0.0f}, {1.0f, 1.0f});
  auto* text = amount->gameObject()->addComponent<Text>();
  text->fontSize = 75;
  text->fontStyle = kFontBold;
  text->color = PanelStyle::kInk;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  // Best fit shrinks a long amount from 75 down to 20 at the smallest, so that it stays inside its
  // narrow share of the row.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 20;
  text->resizeTextMaxSize = 75;
  text->horizontalOverflowWrap = false;
  row->amountDisplay = Ref<Text>(text);
}

// One catalogue item in a card: its name at the top, its icon on the left, the rewards in a grid
// on the right and the price on the buy button under them; a callout ribbon over the corner.
ShopBundleButton* buildEntry(GameObject& root, Vector2 size, Rgba face, bool promoted) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = size;
  Image* card = root.addComponent<Image>();
  card->sprite = PanelStyle::vectorSprite(promoted ? "shop_entry_promoted" : "shop_entry");
  card->color = face;
  auto* entry = root.addComponent<ShopBundleButton>();
  Transform* at = root.transform();
  // The card's upper and left edges, from which the parts are placed. A 960 by 500 card has top
  // 250 and left -480, so the icon's centre lies at -310 and the name's at 188.
  const float top = size.y / 2.0f;
  const float left = -size.x / 2.0f;

  GameObject* description = ScreenCards::group("Description", at, {size.x - 340, 90}, {60, top - 62});
  entry->descriptionParent = Ref<GameObject>(description);
  Text* name = PanelStyle::label("Label", description->transform(), {size.x - 340, 90}, {0, 0}, 56, PanelStyle::kInk);
  name->fontStyle = kFontBold;
  entry->descriptionLabel = Ref<Text>(name);

  Image* icon = PanelStyle::art("Icon", at, "", {250, 250}, {left + 170, -10});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  entry->bundleIcon = Ref<Image>(icon);

  RectTransform* box = RectTransform::create("Rewards", at);
  box->anchorMin = box->anchorMax = {0.5f, 0.5f};
  box->sizeDelta = kGridBox;
  // The first 340 units from the left belong to the icon. On a 960 card the box is centred at -480
  // + 340 + 280 = 140 and spans -140 to 420; the buy button below shares that centre.
  box->setAnchoredPosition({left + 340 + kGridBox.x / 2.0f, 30});
  RectTransform* gridRect = RectTransform::create("Grid", box->transform());
  gridRect->anchorMin = gridRect->anchorMax = {0.5f, 0.5f};
  gridRect->sizeDelta = {675, 300};
  auto* grid = gridRect->gameObject()->addComponent<GridLayoutGroup>();
  grid->childAlignment = TextAnchor::MiddleCenter;
  entry->gridLayout = Ref<GridLayoutGroup>(grid);
  GameObject* row = instantiate(ShopTemplates::kRewardRow, gridRect->transform());
  // The sample row is kept as the entry's bundleDisplayTemplate and starts inactive, so it is not
  // itself shown as a reward.
  row->setName("Reward");
  entry->bundleDisplayTemplate = Ref<BundleDisplayItem>(row->getComponent<BundleDisplayItem>());
  row->setActive(false);

  Button* buy = PanelStyle::button("Buy", at, "", PanelStyle::kTeal, {left + 340 + kGridBox.x / 2.0f, -top + 90});
  buy->gameObject()->getComponent<RectTransform>()->sizeDelta = {360, 120};
  // The button makes its own label, so the price text is looked up rather than created, inactive
  // children included. If there is none, the styling is skipped and cost refers to nothing.
  Text* price = buy->gameObject()->getComponentInChildren<Text>(true);
  if (price != nullptr) {
    price->fontStyle = kFontBold;
    price->color = PanelStyle::kWhite;
  }
  entry->cost = Ref<Text>(price);
  entry->theButton = Ref<Button>(buy);
  ScreenCards::bind<ShopBundleButton>(buy, entry, &ShopBundleButton::buyButtonWasPressed);

  // The ribbon juts out past the corner on purpose of its numbers: on a 960 by 500 card it spans
  // -500 to -160 across and 175 to 265 up, 20 units beyond the left edge and 15 above the top.
  Image* ribbon = PanelStyle::art("Callout", at, "shop_callout_ribbon", {340, 90}, {left + 150, top - 30});
  ribbon->color = kRibbon;
  ribbon->raycastTarget = false;
  entry->calloutParent = Ref<GameObject>(ribbon->gameObject());
  Text* callout = PanelStyle::label("Label", ribbon->transform(), {300, 70}, {0, 4}, 40, PanelStyle::kWhite);
  callout->fontStyle = kFontBold;
  entry->calloutLabel = Ref<Text>(callout);
  return entry;
}

// The three entry recipes share one size and face colour, and only the promoted one asks for a
// different card sprite. Ordinary and coins-only entries are built alike but keep separate names,
// so each pool has its own template.
void buildShopEntry(GameObject& root) { buildEntry(root, kEntrySize, PanelStyle::kWhite, false); }

void buildPromotedEntry(GameObject& root) { buildEntry(root, kEntrySize, PanelStyle::kWhite, true); }

void buildCoinsEntry(GameObject& root) { buildEntry(root, kEntrySize, PanelStyle::kWhite, false); }

// A vertical list in a scrolling view that fills `view`; the content grows with its entries from
// the top, or around its centre (`pivotY` 0.5) for a panel that places it itself.
RectTransform* list(RectTransform* view, float spacing, float pivotY) {
  // The mask clips entries that have scrolled beyond the view.
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::create("Content", view->transform());
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  // The pivot is the point that stays put as the height changes: at 1 the list grows downwards
  // only, at 0.5 it grows equally up and down.
  content->pivot = {0.5f, pivotY};
  // The width is copied from the view's sizeDelta, so a caller must set that first and must not
  // stretch the view sideways, where sizeDelta would no longer be the width.
  content->sizeDelta = {view->sizeDelta.x, 0};
  auto* layout = content->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->padding.top = 30;
  layout->padding.bottom = 30;
  layout->childAlignment = TextAnchor::UpperCenter;
  // Entries keep the size their recipe gave them; the layout only places them. The fitter below
  // then supplies the content's height: three 500-high entries with spacing 36 need 30 + 1500 + 72
  // + 30 = 1632.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  content->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  return content;
}

// The recipe must be one of the entry recipes, because the returned component is the
// ShopBundleButton that buildEntry adds. The object takes the recipe's name.
ShopBundleButton* entryFrom(const char* recipe, Transform* parent) {
  GameObject* entry = instantiate(recipe, parent);
  entry->setName(recipe);
  return entry->getComponent<ShopBundleButton>();
}

void buildShopPanel(GameObject& root) {
  root.addComponent<RectTransform>()->stretchToParent();
  auto* mover = root.addComponent<PanelMover>();
  mover->panelIsModal = true;
  auto* bars = root.addComponent<PanelUIButtonTwiddler>();
  // The shop covers the bars: its own strip shows the coins.
  bars->showClose = true;
  bars->showMapCamera = true;
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<ShopPanel>();
  // The backdrop is created before the title, strip and list, so that as the earlier sibling it is
  // drawn behind them.
  Image* back = PanelStyle::fullScreen("Backdrop", root.transform())->gameObject()->addComponent<Image>();
  back->sprite = PanelStyle::vectorSprite("shop_backdrop");
  back->color = PanelStyle::kWhite;

  Text* title = PanelStyle::label("Title", root.transform(), {700, 120}, {0, 0}, PanelStyle::kTitleSize + 12,
                                  PanelStyle::kWhite);
  title->fontStyle = kFontBold;
  RectTransform* titleRect = title->gameObject()->getComponent<RectTransform>();
  titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1.0f};
  titleRect->setAnchoredPosition({0, -300});
  localized(title, "shop_title");

  panel->coinPanelMover = Ref<SimpleAnimator>(ShopCoinStrip::build(root.transform(), {0, -410}));

  RectTransform* view = RectTransform::create("Scroll", root.transform());
  view->anchorMin = {0.5f, 0.0f};
  view->anchorMax = {0.5f, 1.0f};
  // The view stretches with the screen's height, less 760. With a centred pivot, the shift of -100
  // splits this into 480 above and 280 below, so the list starts 15 units under the coin strip,
  // whose lower edge is at -465.
  view->sizeDelta = {1000, -760};
  view->setAnchoredPosition({0, -100});
  RectTransform* content = list(view, 36, 1.0f);
  // The ScrollRect exists only once list has run on the view, so this reference has to be taken
  // afterwards.
  panel->scrollRect = Ref<ScrollRect>(view->gameObject()->getComponent<ScrollRect>());
  panel->promotedShopBundle = Ref<ShopBundleButton>(entryFrom(ShopTemplates::kPromotedEntry, content->transform()));
  panel->normalShopBundle = Ref<ShopBundleButton>(entryFrom(ShopTemplates::kShopEntry, content->transform()));
  panel->coinsOnlyBundle = Ref<ShopBundleButton>(entryFrom(ShopTemplates::kCoinsEntry, content->transform()));

  Text* unavailable =
      PanelStyle::label("Unavailable", root.transform(), {860, 300}, {0, 0}, PanelStyle::kBodySize, PanelStyle::kWhite);
  localized(unavailable, "shop_unavailable");
  panel->shopUnavailableDisplay = Ref<GameObject>(unavailable->gameObject());
  // Starts hidden; ShopPanel switches it on each move-in according to whether the store can be
  // shown.
  unavailable->gameObject()->setActive(false);
}

void buildMiniShopPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth + 80, 1560});
  auto* panel = root.addComponent<MiniShopPanel>();
  Text* title = PanelStyle::label("Title", card->transform(), {800, 120}, {0, 690}, PanelStyle::kTitleSize,
                                  PanelStyle::kCoral);
  title->fontStyle = kFontBold;
  localized(title, "mini_shop_title");
  RectTransform* view = RectTransform::create("Scroll", card->transform());
  view->anchorMin = view->anchorMax = {0.5f, 0.5f};
  view->sizeDelta = {kMiniEntrySize.x + 60, 1360};
  // The view spans 640 down to -720 on the card, which leaves 60 units above the card's lower edge
  // at -780.
  view->setAnchoredPosition({0, -40});
  RectTransform* content = list(view, 28, 0.5f);
  // Here scrollRect holds the moving content itself, not the ScrollRect component as in the main
  // shop. Its pivot is centred, so a position set on it places the middle of the list.
  panel->scrollRect = Ref<RectTransform>(content);
  ShopBundleButton* promoted = entryFrom(ShopTemplates::kPromotedEntry, content->transform());
  ShopBundleButton* normal = entryFrom(ShopTemplates::kShopEntry, content->transform());
  ShopBundleButton* coins = entryFrom(ShopTemplates::kCoinsEntry, content->transform());
  // The scale makes the full-size cards fit the 940-wide view. It is set on the templates, before
  // the pools are made from them.
  for (ShopBundleButton* entry : {promoted, normal, coins}) {
    entry->miniShop = true;
    entry->transform()->setLocalScale({0.92f, 0.92f, 1.0f});
  }
  panel->firstPromotedButton = Ref<ShopBundleButton>(promoted);
  panel->firstNormalButton = Ref<ShopBundleButton>(normal);
  panel->firstJustCoinsButton = Ref<ShopBundleButton>(coins);
}

void buildSpecialOfferPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth + 80, 1000});
  auto* panel = root.addComponent<SpecialOfferPanel>();
  root.addComponent<CloseButtonPanelControl>();
  // Behind the card: a tap beside the offer closes it when the player opened it.
  Transform* backdrop = root.transform()->find("Backdrop");
  // The object is looked up by name in what modalCard built. If it is absent, the panel simply has
  // no background button.
  if (backdrop != nullptr) {
    auto* background = backdrop->gameObject()->addComponent<Button>();
    background->onClick().connect([] { MenuController::popUI(); });
    // The handler is connected already, but taps do nothing until the button is made interactable.
    background->interactable = false;
    panel->backgroundButton = Ref<Button>(background);
  }
  // The banner spans 320 to 540 and so rises 40 units over the card's upper edge at 500. The offer
  // below, centred at -60, reaches up to 190 and leaves 130 units between them.
  Image* banner = PanelStyle::art("Banner", card->transform(), "shop_offer_banner", {880, 220}, {0, 430});
  banner->raycastTarget = false;
  Text* title = PanelStyle::label("Title", banner->transform(), {760, 120}, {0, 10}, PanelStyle::kTitleSize,
                                  PanelStyle::kWhite);
  title->fontStyle = kFontBold;
  localized(title, "special_offer_title");
  ShopBundleButton* offer = entryFrom(ShopTemplates::kPromotedEntry, card->transform());
  offer->gameObject()->getComponent<RectTransform>()->setAnchoredPosition({0, -60});
  // The offer uses the mini-shop look but, unlike the mini shop's entries, keeps its full scale.
  offer->miniShop = true;
  panel->shopButtonTemplate = Ref<ShopBundleButton>(offer);
}

}  // namespace

// This has to run before any of these names is instantiated. The row and entry recipes must be
// registered by the time a panel is built, since building a panel creates them in turn.
void ShopTemplates::registerAll() {
  Templates::add(kRewardRow, buildRewardRow);
  Templates::add(kShopEntry, buildShopEntry);
  Templates::add(kPromotedEntry, buildPromotedEntry);
  Templates::add(kCoinsEntry, buildCoinsEntry);
  Templates::add(ShopPanel::kPanelName, buildShopPanel);
  Templates::add(MiniShopPanel::kPanelName, buildMiniShopPanel);
  Templates::add(SpecialOfferPanel::kPanelName, buildSpecialOfferPanel);
}

}  // namespace carom
