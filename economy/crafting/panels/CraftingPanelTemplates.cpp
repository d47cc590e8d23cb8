/*
 * Builds the crafting screens in code. Each build function takes a root object, adds the panel or
 * row component to it, lays out art, labels and buttons beneath it, and stores Refs to those parts
 * in the component's fields, which is how the component reaches them later. Small helpers supply
 * the shapes that recur: pulses, pages and scrolling grids. The builder of the main panel
 * instantiates both row templates by name, so their entries must be registered before that panel
 * is built. Sibling order matters throughout, since later children draw over earlier ones.
 */
#include "economy/crafting/panels/CraftingPanelTemplates.h"

#include "economy/crafting/panels/CraftingIngredientDisplay.h"
#include "economy/crafting/panels/CraftingIntroPanel.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "economy/crafting/panels/CraftingPatternCreatePanel.h"
#include "economy/crafting/panels/CraftingPatternDisplay.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "economy/crafting/panels/WumbleBallUIElement.h"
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
#include "ui/animation/SimpleAnimationBoing.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The pages take their size from this card: 1000 - 40 = 960 wide and 1480 - 320 = 1160 high.
// Changing it resizes them, but the title, tabs and other fixed positions stay where they are.
constexpr Vector2 kCardSize{1000, 1480};
// Two of these side by side with the grid's gap of 24 need 904, which fits the page width of 960.
constexpr Vector2 kPatternCell{440, 540};
// Three columns need 3 * 290 + 2 * 24 = 918, also inside the 960 of a page.
constexpr Vector2 kIngredientCell{290, 340};
constexpr Rgba kPlum = Rgba::fromHex(0x5B3F8CFF);

// Hands back the same label, so the call can wrap a label's creation and nest with bold().
Text* keyed(Text* text, const char* key) {
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

Text* bold(Text* text) {
  text->fontStyle = kFontBold;
  return text;
}

// Stops the image from catching presses, so that art laid over a button or a scroll view does not
// block it.
Image* quiet(Image* image) {
  image->raycastTarget = false;
  return image;
}

// A pulse: a looping boing on its own object, hidden until a row starts it.
SimpleAnimator* pulse(const std::string& name, Transform* parent, Vector2 size, Vector2 position, const char* art) {
  Image* ring = quiet(PanelStyle::art(name, parent, art, size, position));
  auto* animator = ring->gameObject()->addComponent<SimpleAnimator>();
  animator->duration = 0.8f;
  animator->loops = true;
  auto* boing = ring->gameObject()->addComponent<SimpleAnimationBoing>();
  boing->targetTransform = Ref<Transform>(ring->transform());
  boing->deactivateAuto = false;
  // The curve starts and ends at 0.9 with its peak of 1.1 halfway, so each 0.8 second loop joins
  // the next without a jump. It is also symmetrical, which lets the reverse direction share it.
  boing->scaleAllForward = AnimationCurve({{0.0f, 0.9f}, {0.5f, 1.1f}, {1.0f, 0.9f}});
  boing->scaleAllReverse = boing->scaleAllForward;
  ring->gameObject()->setActive(false);
  return animator;
}

// A page over the card's lower part, swelling in.
SimpleAnimator* page(const std::string& name, Transform* parent) {
  // The page is 960 x 1160 with its centre 140 below the card's. It therefore spans from 440 down
  // to -720, which leaves 20 free above the card's bottom edge at -740 and keeps it under the tabs
  // centred at 500.
  GameObject* object = ScreenCards::group(name, parent, {kCardSize.x - 40, kCardSize.y - 320}, {0, -140});
  auto* mover = object->addComponent<SimpleAnimator>();
  mover->duration = 0.2f;
  auto* swell = object->addComponent<SimpleAnimationBoing>();
  swell->targetTransform = Ref<Transform>(object->transform());
  swell->deactivateAuto = false;
  swell->scaleAllForward = AnimationCurve({{0.0f, 0.96f}, {1.0f, 1.0f}});
  swell->scaleAllReverse = swell->scaleAllForward;
  // A page starts hidden. The caller gets its animator rather than the object, and stores that as
  // the panel's handle on the page.
  object->setActive(false);
  return mover;
}

// A vertical scroll view filling the page, with a grid of `columns` cells as its content.
ScrollRect* scrollGrid(Transform* parent, Vector2 cell, int columns, float topPadding, GridLayoutGroup** gridOut) {
  // This one object clips the cells, takes the scrolling and serves as the viewport, so the
  // visible area and the scroll area cannot differ.
  RectTransform* view = PanelStyle::fullScreen("Scroll", parent);
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::create("Content", view->transform());
  // Anchored along the view's top edge with its pivot at the top, the content keeps the view's
  // width and grows downwards as rows are added. A centred pivot would make it grow both ways and
  // push the first row out of sight.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* grid = content->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {24, 24};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->padding.top = topPadding;
  grid->padding.bottom = 40;
  // The height follows the grid; without the fitter it would stay at the 0 set above and there
  // would be nothing to scroll. Five patterns in two columns make three rows: 20 + 3 * 540 + 2 *
  // 24 + 40 = 1728, taller than the 1160 of the page.
  content->gameObject()->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  *gridOut = grid;
  return scroll;
}

// The row holds three groups of the same size on top of each other, "Locked", "Unlocked" and
// "Crafted". CraftingPatternDisplay switches between them, so parts of different groups may share
// a position, while the name, badge and highlight lie outside the groups and serve every state.
void buildPatternRow(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kPatternCell;
  auto* row = root.addComponent<CraftingPatternDisplay>();
  Transform* at = rect->transform();
  quiet(PanelStyle::art("Card", at, "crafting_row_card", kPatternCell, {0, 0}));
  // The glow is 20 larger than the cell in each direction, so at natural size it shows 10 beyond
  // every edge of the card.
  row->patternHighlightIndicator = Ref<SimpleAnimator>(
      pulse("Highlight", at, {kPatternCell.x + 20, kPatternCell.y + 20}, {0, 0}, "crafting_row_glow"));
  row->nameLabel = Ref<Text>(bold(PanelStyle::label("Name", at, {400, 70}, {0, 220}, 46, PanelStyle::kInk)));
  row->rarityBadge = Ref<Image>(quiet(PanelStyle::art("RarityBadge", at, "", {70, 70}, {170, 220})));
  // Stays hidden until updateRarityBadge finds a sprite for the pattern's rarity.
  row->rarityBadge->gameObject()->setActive(false);

  GameObject* locked = ScreenCards::group("Locked", at, kPatternCell, {0, 0});
  quiet(PanelStyle::art("Mystery", locked->transform(), "crafting_pattern_locked", {260, 260}, {0, 10}));
  keyed(PanelStyle::label("Hint", locked->transform(), {400, 90}, {0, -190}, 38, kPlum), "crafting_locked_pattern");
  row->locked = Ref<GameObject>(locked);

  GameObject* unlocked = ScreenCards::group("Unlocked", at, kPatternCell, {0, 0});
  Image* dim = quiet(PanelStyle::art("Icon", unlocked->transform(), "", {200, 200}, {0, 80}));
  // A bluish, partly transparent tint marks a pattern that is unlocked but not yet crafted. The
  // "Crafted" group has its own untinted icon.
  dim->color = Rgba{0.55f, 0.55f, 0.6f, 0.8f};
  row->desaturatedIcon = Ref<Image>(dim);
  for (int slot = 0; slot < CraftingPatternDisplay::kIngredientSlots; ++slot) {
    // Slots 0, 1 and 2 land at -135, 0 and 135, so the strip is centred for three slots. A
    // different slot count needs a new start value or spacing.
    const float x = -135.0f + 135.0f * static_cast<float>(slot);
    // Created before the ingredient's icon so that it lies behind it; at 120 against 90 it shows
    // as a rim of 15 around the icon.
    row->ingredientHighlightIndicators[slot] = Ref<SimpleAnimator>(
        pulse("Pulse" + std::to_string(slot), unlocked->transform(), {120, 120}, {x, -70}, "crafting_row_glow"));
    row->ingredientSvgs[slot] = Ref<Image>(
        quiet(PanelStyle::art("Ingredient" + std::to_string(slot), unlocked->transform(), "", {90, 90}, {x, -70})));
    row->ingredientCounts[slot] = Ref<Text>(bold(PanelStyle::label(
        "Count" + std::to_string(slot), unlocked->transform(), {130, 50}, {x, -135}, 36, PanelStyle::kInk)));
  }
  // Shares its position with the "MoreNeeded" label below. This works because showUnlocked turns
  // on exactly one of the two, depending on whether the ingredients suffice.
  Button* create = PanelStyle::button("Create", unlocked->transform(), "crafting_create", PanelStyle::kTeal, {0, -215});
  create->transform()->setLocalScale({0.9f, 0.8f, 1.0f});
  ScreenCards::bind(create, row, &CraftingPatternDisplay::createButtonWasPressed);
  row->createButton = Ref<Button>(create);
  Text* more =
      keyed(PanelStyle::label("MoreNeeded", unlocked->transform(), {400, 80}, {0, -215}, 36, PanelStyle::kCoral),
            "crafting_more_needed");
  row->moreNeeded = Ref<GameObject>(more->gameObject());
  row->unlocked = Ref<GameObject>(unlocked);

  GameObject* crafted = ScreenCards::group("Crafted", at, kPatternCell, {0, 0});
  // Comes before the icon so that the ball is drawn over its glow.
  Image* glow = quiet(PanelStyle::art("Glow", crafted->transform(), "crafting_row_glow", {380, 380}, {0, 30}));
  row->glow = Ref<GameObject>(glow->gameObject());
  Image* icon = quiet(PanelStyle::art("Icon", crafted->transform(), "", {240, 240}, {0, 30}));
  row->icon = Ref<Image>(icon);
  // The animator sits on the icon itself, so a selection makes the ball swell while the glow,
  // check mark and button keep their size.
  auto* selection = icon->gameObject()->addComponent<SimpleAnimator>();
  selection->duration = 0.35f;
  auto* swell = icon->gameObject()->addComponent<SimpleAnimationBoing>();
  swell->targetTransform = Ref<Transform>(icon->transform());
  swell->deactivateAuto = false;
  // Grows from 0.8 past full size to 1.12 and settles at 1.0. The last key has to stay at 1.0,
  // because the icon rests there after the animation and showCrafted can also jump straight to the
  // end.
  swell->scaleAllForward = AnimationCurve({{0.0f, 0.8f}, {0.6f, 1.12f}, {1.0f, 1.0f}});
  swell->scaleAllReverse = swell->scaleAllForward;
  row->selectPatternAnimation = Ref<SimpleAnimator>(selection);
  Image* check = quiet(PanelStyle::art("CheckMark", crafted->transform(), "crafting_check", {110, 110}, {150, -110}));
  row->checkMark = Ref<GameObject>(check->gameObject());
  // Hidden at first; showCrafted turns it on for the selected pattern.
  check->gameObject()->setActive(false);
  Button* select = PanelStyle::button("Select", crafted->transform(), "crafting_select", PanelStyle::kGold, {0, -215});
  // Uses the row's own field because showCrafted restores the same scale before it grows the
  // button back. A separate number here would make the button change size after its first shrink.
  select->transform()->setLocalScale(row->selectButtonScale);
  ScreenCards::bind(select, row, &CraftingPatternDisplay::selectButtonWasPressed);
  row->selectButton = Ref<Button>(select);
  row->crafted = Ref<GameObject>(crafted);
  // The name stays over every state group.
  row->nameLabel->transform()->setAsLastSibling();
}

void buildIngredientRow(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kIngredientCell;
  auto* row = root.addComponent<CraftingIngredientDisplay>();
  Transform* at = rect->transform();
  Image* card = quiet(PanelStyle::art("Card", at, "crafting_ingredient_card", kIngredientCell, {0, 0}));
  Image* icon = quiet(PanelStyle::art("Icon", at, "", {170, 170}, {0, 40}));
  row->icon = Ref<Image>(icon);
  // Only the card and the icon are listed for desaturation; the two labels are not part of it.
  row->itemsToDesaturate = {Ref<Image>(card), Ref<Image>(icon)};
  row->nameLabel = Ref<Text>(bold(PanelStyle::label("Name", at, {270, 60}, {0, -85}, 36, PanelStyle::kInk)));
  row->countLabel = Ref<Text>(bold(PanelStyle::label("Count", at, {200, 60}, {0, -140}, 44, kPlum)));
}

// Sets up the components on the root first, since the buttons below bind to the panel component.
// The backdrop, card and header follow, then the hidden row templates and the three pages, each
// stored in the panel as it is made.
void buildCraftingPanel(GameObject& root) {
  root.addComponent<RectTransform>()->stretchToParent();
  auto* mover = root.addComponent<PanelMover>();
  mover->panelIsModal = false;
  auto* tween = root.addComponent<SimpleAnimator>();
  // Takes the dialogs' slide time, so this panel keeps the same pace if that constant changes.
  tween->duration = DialogTemplates::kSlideSeconds;
  mover->panelMover = Ref<SimpleAnimator>(tween);
  auto* bars = root.addComponent<PanelUIButtonTwiddler>();
  bars->showTopNavButtons = true;
  bars->showBottomNavButtons = true;
  bars->showBottomBarMapBackdrop = true;
  bars->showMapCamera = true;
  auto* panel = root.addComponent<CraftingPanel>();
  // Added before the card so that it lies behind it. Its button turns a press beside the card into
  // backgroundWasPressed.
  Image* backdrop = PanelStyle::backdrop(root.transform());
  ScreenCards::bind(backdrop->gameObject()->addComponent<Button>(), panel, &CraftingPanel::backgroundWasPressed);

  // Not wrapped in quiet(), unlike the decorations: a card that let presses through would pass
  // them on to the backdrop's button.
  Image* cardImage = PanelStyle::art("Card", root.transform(), "crafting_panel_card", kCardSize, {0, 40});
  Transform* card = cardImage->transform();
  keyed(bold(PanelStyle::label("Title", card, {800, 110}, {0, 650}, PanelStyle::kTitleSize, PanelStyle::kWhite)),
        "crafting_title");
  // The ball the player throws now, beside the title.
  quiet(PanelStyle::art("SelectedBall", card, "", {130, 130}, {390, 650}))
      ->gameObject()
      ->addComponent<WumbleBallUIElement>();
  Button* patterns = PanelStyle::button("PatternsTab", card, "crafting_tab_patterns", kPlum, {-220, 500});
  ScreenCards::bind(patterns, panel, &CraftingPanel::showPatternsWasPressed);
  panel->patternTabButton = Ref<Button>(patterns);
  Button* ingredients = PanelStyle::button("IngredientsTab", card, "crafting_tab_ingredients", kPlum, {220, 500});
  ScreenCards::bind(ingredients, panel, &CraftingPanel::showIngredientsWasPressed);
  panel->ingredientsTabButton = Ref<Button>(ingredients);

  // Row templates wait, hidden, beside the pages; their copies move into the grids.
  GameObject* templates = ScreenCards::group("RowTemplates", card, {0, 0}, {0, 0});
  // Instantiating by name runs buildPatternRow, so the panel never repeats the row's layout and a
  // change there reaches every copy.
  GameObject* patternRow = instantiate(CraftingPatternDisplay::kTemplateName, templates->transform());
  panel->patternDisplayTemplate = Ref<CraftingPatternDisplay>(patternRow->getComponent<CraftingPatternDisplay>());
  patternRow->setActive(false);
  GameObject* ingredientRow = instantiate(CraftingIngredientDisplay::kTemplateName, templates->transform());
  panel->ingredientDisplayTemplate =
      Ref<CraftingIngredientDisplay>(ingredientRow->getComponent<CraftingIngredientDisplay>());
  ingredientRow->setActive(false);

  // The three pages cover the same area of the card and all start hidden. The panel holds a
  // separate mover for each, through which it can bring in one and take out another.
  SimpleAnimator* patternsPage = page("PatternsPage", card);
  GridLayoutGroup* patternGrid = nullptr;
  // scrollGrid also fills patternGrid, so this call has to come before the grid is stored on the
  // next line.
  panel->patternsScrollRect = Ref<ScrollRect>(scrollGrid(patternsPage->transform(), kPatternCell, 2, 20, &patternGrid));
  panel->patternsGroup = Ref<GridLayoutGroup>(patternGrid);
  panel->patternsPanelMover = Ref<SimpleAnimator>(patternsPage);

  SimpleAnimator* ingredientsPage = page("IngredientsPage", card);
  GridLayoutGroup* ingredientGrid = nullptr;
  // The top padding comes from a constant of the panel rather than a number here, because the note
  // below lies over the top of this same page.
  panel->ingredientsScrollRect = Ref<ScrollRect>(scrollGrid(ingredientsPage->transform(), kIngredientCell, 3,
                                                            CraftingPanel::ingreditenNoNoteSpace, &ingredientGrid));
  panel->ingredientGroup = Ref<GridLayoutGroup>(ingredientGrid);
  // A sibling of the scroll view and made after it, so it is drawn over the grid and does not move
  // with scrolling. Centred at 440 and 260 high, it covers 310 to 570, just under the page's top
  // at 580. The grid does not know of it; only the grid's top padding can keep cells out from
  // under it.
  GameObject* note = ScreenCards::group("NoIngredientsNote", ingredientsPage->transform(), {900, 260}, {0, 440});
  quiet(PanelStyle::art("NoteCard", note->transform(), "crafting_note_card", {900, 260}, {0, 0}));
  keyed(PanelStyle::label("Note", note->transform(), {820, 220}, {0, 0}, 44, PanelStyle::kInk),
        "crafting_no_ingredients");
  panel->noIngredientsNote = Ref<GameObject>(note);
  panel->ingredientsPanelMover = Ref<SimpleAnimator>(ingredientsPage);

  SimpleAnimator* lockedPage = page("LockedPage", card);
  quiet(PanelStyle::art("Lock", lockedPage->transform(), "crafting_lock", {360, 420}, {0, 250}));
  // Carries no localization key, unlike the other fixed texts; the panel gets the label itself and
  // can set its words.
  Text* lockNote = PanelStyle::label("LockNote", lockedPage->transform(), {820, 300}, {0, -180}, PanelStyle::kBodySize,
                                     PanelStyle::kInk);
  panel->lockNote = Ref<Text>(lockNote);
  panel->lockedPanelMover = Ref<SimpleAnimator>(lockedPage);
  // Hidden as the last step, once the whole tree is built and wired.
  root.setActive(false);
}

// Lays out the reveal that CraftingPatternCreatePanel plays. The frame's animator runs first for
// 0.5 seconds, and when it ends the panel starts the sparkle's, whose end leads to closing. Both
// durations therefore set the timing of the whole sequence, not just the look of one image.
void buildCreatePanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1100});
  auto* panel = root.addComponent<CraftingPatternCreatePanel>();
  Transform* at = card->transform();
  keyed(bold(PanelStyle::label("Title", at, {800, 120}, {0, 420}, PanelStyle::kTitleSize, kPlum)),
        "crafting_created_title");
  // Holds everything but the title, so that bindPattern can hide the reveal with one switch when
  // the id matches no pattern.
  GameObject* content = ScreenCards::group("Content", at, {800, 800}, {0, -40});
  panel->content = Ref<GameObject>(content);
  Image* frame = quiet(PanelStyle::art("Frame", content->transform(), "crafting_reveal_frame", {560, 560}, {0, 80}));
  auto* frameScalar = frame->gameObject()->addComponent<SimpleAnimator>();
  frameScalar->duration = 0.5f;
  auto* swell = frame->gameObject()->addComponent<SimpleAnimationBoing>();
  swell->targetTransform = Ref<Transform>(frame->transform());
  swell->deactivateAuto = false;
  // Opens from a fifth of full size, overshoots to 1.1 and settles at 1.0.
  swell->scaleAllForward = AnimationCurve({{0.0f, 0.2f}, {0.7f, 1.1f}, {1.0f, 1.0f}});
  swell->scaleAllReverse = swell->scaleAllForward;
  panel->frameScalar = Ref<SimpleAnimator>(frameScalar);
  // A child of the frame, so the ball swells together with it and needs no animator of its own.
  panel->revealedIcon = Ref<Image>(quiet(PanelStyle::art("Ball", frame->transform(), "", {320, 320}, {0, 0})));
  Text* name = bold(
      PanelStyle::label("Name", content->transform(), {760, 110}, {0, -290}, PanelStyle::kTitleSize, PanelStyle::kInk));
  panel->nameLabel = Ref<Text>(name);
  Image* sparkle = quiet(PanelStyle::art("Sparkle", content->transform(), "crafting_sparkle", {700, 700}, {0, 80}));
  auto* reveal = sparkle->gameObject()->addComponent<SimpleAnimator>();
  reveal->duration = 0.6f;
  auto* pop = sparkle->gameObject()->addComponent<SimpleAnimationBoing>();
  pop->targetTransform = Ref<Transform>(sparkle->transform());
  pop->deactivateAuto = false;
  pop->scaleAllForward = AnimationCurve({{0.0f, 0.3f}, {0.6f, 1.15f}, {1.0f, 1.0f}});
  pop->scaleAllReverse = pop->scaleAllForward;
  panel->revealCraftedObject = Ref<SimpleAnimator>(reveal);
  // The sparkle is made last but has to be drawn behind the frame and the name, so it moves to the
  // first place among its siblings.
  sparkle->transform()->setSiblingIndex(0);
}

// Lays out the unlock panel without animators; the component fills in the icon, badge and name,
// and the title comes from its key.
void buildUnlockPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1100});
  auto* panel = root.addComponent<CraftingPatternUnlockPanel>();
  Transform* at = card->transform();
  keyed(bold(PanelStyle::label("Title", at, {800, 120}, {0, 420}, PanelStyle::kTitleSize, kPlum)),
        "crafting_unlocked_title");
  // Shares the icon's centre and is made first, so it shows as a burst behind the ball.
  quiet(PanelStyle::art("Sparkle", at, "crafting_sparkle", {600, 600}, {0, 80}));
  panel->icon = Ref<Image>(quiet(PanelStyle::art("Icon", at, "", {340, 340}, {0, 80})));
  // Sits near the icon's upper right corner: the icon is 340 wide around (0, 80), which puts that
  // corner at (170, 250).
  panel->rarityBadge = Ref<Image>(quiet(PanelStyle::art("RarityBadge", at, "", {90, 90}, {200, 240})));
  panel->nameLabel =
      Ref<Text>(bold(PanelStyle::label("Name", at, {760, 110}, {0, -240}, PanelStyle::kTitleSize, PanelStyle::kInk)));
  ScreenCards::bind(PanelStyle::button("Claim", at, "crafting_claim", PanelStyle::kTeal, {0, -400}), panel,
                    &CraftingPatternUnlockPanel::claimButtonWasPressed);
}

// The component receives only the ingredient's image, since the title and body text come from
// their keys.
void buildIntroPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1000});
  auto* panel = root.addComponent<CraftingIntroPanel>();
  Transform* at = card->transform();
  keyed(bold(PanelStyle::label("Title", at, {800, 120}, {0, 380}, PanelStyle::kTitleSize, kPlum)),
        "crafting_intro_title");
  panel->ingredientIcon = Ref<Image>(quiet(PanelStyle::art("Ingredient", at, "", {260, 260}, {0, 150})));
  keyed(PanelStyle::label("Body", at, {800, 260}, {0, -110}, PanelStyle::kBodySize, PanelStyle::kInk),
        "crafting_intro_body");
  ScreenCards::bind(PanelStyle::button("Continue", at, "crafting_continue", PanelStyle::kTeal, {0, -360}), panel,
                    &CraftingIntroPanel::continueButtonWasPressed);
}

}  // namespace

// Pairs each name with its builder. The names come from the components' own constants, the same
// ones used to open a panel or instantiate a row, so a renamed constant stays in step here. A new
// panel or row needs its own entry.
void CraftingPanelTemplates::registerAll() {
  Templates::add(CraftingPatternDisplay::kTemplateName, buildPatternRow);
  Templates::add(CraftingIngredientDisplay::kTemplateName, buildIngredientRow);
  Templates::add(CraftingPanel::kPanelName, buildCraftingPanel);
  Templates::add(CraftingPatternCreatePanel::kPanelName, buildCreatePanel);
  Templates::add(CraftingPatternUnlockPanel::kPanelName, buildUnlockPanel);
  Templates::add(CraftingIntroPanel::kPanelName, buildIntroPanel);
}

}  // namespace carom
