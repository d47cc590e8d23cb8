/*
 * Runs the crafting screen from opening to closing: the context picks a page, panelWillMoveIn
 * resets the pages and fills the rows, and panelDidMoveIn slides the page in, then starts a lesson
 * or scrolls to the active pattern. The page switches share currentShowingPanel, which names the
 * new page before its animation ends. Rows come from two pools, created on the first fill and
 * reused afterwards. The lessons chain through delayed callbacks, which hold a Ref to the panel
 * and test it, since the panel may be gone by then.
 */
#include "economy/crafting/panels/CraftingPanel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingIngredientDisplay.h"
#include "economy/crafting/panels/CraftingNavigation.h"
#include "economy/crafting/panels/CraftingPatternDisplay.h"
#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr std::size_t kPoolCapacity = 10;

using TextContext = std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual>;


// A key without a text shows as the key itself.
std::string text(std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); }

}  // namespace

void CraftingPanel::awake() { addMessageHandler("updateAllDisplays", &CraftingPanel::updateAllDisplays); }

// A missing key reads as 0, so deleting the key is enough to end the lesson's claim on the screen.
bool CraftingPanel::tutorialPreferenceIsSet() { return Preferences::device().getInt(kPanelTutorialKey, 0) == 1; }

void CraftingPanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null instead of throwing when the context holds another
  // type. The match must be exact, hash and comparer included.
  const auto* values = std::any_cast<TextContext>(&context);
  // A pending ingredient lesson overrides the requested page, because its highlight points at an
  // ingredient row.
  if (tutorialPreferenceIsSet()) {
    startingPanel = "ingredients";
  } else if (values) {
    if (const auto found = values->find("startingPanel"); found != values->end()) startingPanel = found->second;
  }
  if (values) {
    if (const auto found = values->find("highlightedPatternId"); found != values->end())
      highlightedPatternId = found->second;
  }
}

void CraftingPanel::panelWillMoveIn() {
  // Rewinds all three pages, whatever the last showing left behind; panelDidMoveIn then plays the
  // chosen one forward.
  for (const Ref<SimpleAnimator>* page : {&patternsPanelMover, &ingredientsPanelMover, &lockedPanelMover}) {
    if (SimpleAnimator* mover = page->get()) mover->moveToFront();
  }
  // Both pages stay off until panelDidMoveIn activates the chosen one.
  setActive(patternsPanelMover, false);
  setActive(ingredientsPanelMover, false);
  const bool neverHadIngredient = GameStateController::itemIsLocked(GameStateLocks::firstIngredient);
  setActive(noIngredientsNote, neverHadIngredient);
  if (GridLayoutGroup* grid = ingredientGroup.get())
    grid->padding.top = neverHadIngredient ? ingredientNoteSpace : ingreditenNoNoteSpace;
  // Keeps the page of the last visit, except the locked one, which gives way to patterns in case
  // crafting has opened since.
  if (!currentShowingPanel || currentShowingPanel == lockedPanelMover) currentShowingPanel = patternsPanelMover;
  if (CraftingController::areCraftingItemsAvailable()) {
    setActive(lockedPanelMover, false);
    setActive(patternTabButton, true);
    setActive(ingredientsTabButton, true);
    // Any other word, or an empty one, leaves the remembered page in place.
    if (AsciiCase::equal(startingPanel, "patterns")) currentShowingPanel = patternsPanelMover;
    if (AsciiCase::equal(startingPanel, "ingredients")) currentShowingPanel = ingredientsPanelMover;
    fillPatternDisplays(false);
    fillIngredientDisplays();
  } else {
    currentShowingPanel = lockedPanelMover;
    const int level = EnvironmentController::instance().intForKey("drop ingredients after level", 0);
    if (Text* note = lockNote.get()) {
      std::string shown = text("crafting_locked_note");
      // Puts the level in place of the three characters of the first marker: "level <1>" with 5
      // becomes "level 5". A text without the marker shows as it is.
      const std::size_t at = shown.find("<1>");
      if (at != std::string::npos) shown.replace(at, 3, std::to_string(level));
      note->text = shown;
    }
    setActive(patternTabButton, false);
    setActive(ingredientsTabButton, false);
  }
  // Used up here, so that the next opening without a requested page uses the remembered one.
  startingPanel.clear();
}

void CraftingPanel::panelDidMoveIn() {
  if (SimpleAnimator* front = currentShowingPanel.get()) {
    front->gameObject()->setActive(true);
    front->goForward(nullptr);
  }
  if (tutorialPreferenceIsSet()) {
    showIngredientSectionTutorial();
  } else if (shouldShowCraftingPatternTutorial()) {
    // This lesson points at a create button, so the patterns page must be in front whatever page
    // was asked for.
    bringToFront(patternsPanelMover.get());
    scrollPatternsToTop();
    AnimationHelper::playOnNextFrame(this, [self = Ref<CraftingPanel>(this)] {
      if (CraftingPanel* panel = self.get()) panel->showPatternTutorial();
    });
  } else {
    scrollToActivePattern();
  }
  scrollIngredientsToTop();
}

// Refills both pages, so that changes made while another panel was on top show up. Unlike
// panelWillMoveIn it passes true, which turns on the rows' selection animation.
void CraftingPanel::panelWillReShow() {
  fillPatternDisplays(true);
  scrollToActivePattern();
  fillIngredientDisplays();
  scrollIngredientsToTop();
}

void CraftingPanel::panelWillMoveOut() {
  if (SimpleAnimator* front = currentShowingPanel.get()) front->goReverse(nullptr);
  highlightedPatternId.clear();
  startingPanel.clear();
}

// Swaps pages at once, without a slide: the old page is rewound and switched off, the new one
// jumps to the end of its animation. The lessons use it to have their target in place.
void CraftingPanel::bringToFront(SimpleAnimator* page) {
  if (page == nullptr || currentShowingPanel.get() == page) return;
  if (SimpleAnimator* front = currentShowingPanel.get()) {
    front->moveToFront();
    front->gameObject()->setActive(false);
  }
  currentShowingPanel = Ref<SimpleAnimator>(page);
  page->gameObject()->setActive(true);
  page->moveToEnd();
}

// Slides the old page out while the new one slides in. On an early return the completion is
// dropped, not run.
void CraftingPanel::showPanel(SimpleAnimator* page, std::function<void()> completion) {
  if (page == nullptr || currentShowingPanel.get() == page || !CraftingController::areCraftingItemsAvailable()) return;
  if (SimpleAnimator* front = currentShowingPanel.get()) {
    // Holds the leaving page separately, because currentShowingPanel already names the new page
    // when the callback runs.
    const Ref<SimpleAnimator> leaving(front);
    front->goReverse([leaving] {
      if (SimpleAnimator* old = leaving.get()) old->gameObject()->setActive(false);
    });
  }
  page->gameObject()->setActive(true);
  currentShowingPanel = Ref<SimpleAnimator>(page);
  page->goForward(std::move(completion));
}

void CraftingPanel::showPatternsWasPressed() {
  // Set once the ingredient lesson has pointed at this tab. The highlight comes down first, and
  // the create button's lesson waits until the page has slid in.
  if (tryShowPatternTute) {
    CraftingNavigation::current().hideHighlight();
    showPanel(patternsPanelMover.get(), [self = Ref<CraftingPanel>(this)] {
      if (CraftingPanel* panel = self.get()) panel->tryPatternTutorial();
    });
    return;
  }
  showPanel(patternsPanelMover.get(), nullptr);
}

void CraftingPanel::showIngredientsWasPressed() {
  // showPanel makes this test too; here it also keeps the scroll below from running.
  if (!CraftingController::areCraftingItemsAvailable()) return;
  showPanel(ingredientsPanelMover.get(), nullptr);
  scrollIngredientsToTop();
}

void CraftingPanel::backgroundWasPressed() { CraftingNavigation::current().mapButtonWasPressed(); }

// Refreshes the existing rows without sorting again or adding any, so a pattern just crafted keeps
// its place until the next fill. The pools are null before the first fill.
void CraftingPanel::updateAllDisplays() {
  if (ingredientDisplayPool) {
    for (std::size_t i = 0; i < ingredientDisplayPool->Count(); ++i) {
      if (CraftingIngredientDisplay* row = (*ingredientDisplayPool)[i]) row->updateDisplay();
    }
  }
  if (patternDisplayPool) {
    for (std::size_t i = 0; i < patternDisplayPool->Count(); ++i) {
      if (CraftingPatternDisplay* row = (*patternDisplayPool)[i]; row && row->gameObject()->activeSelf())
        row->updateDisplay();
    }
  }
}

void CraftingPanel::fillPatternDisplays(bool animate) {
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || !patternDisplayTemplate) return;
  if (!patternDisplayPool)
    patternDisplayPool =
        std::make_unique<TypedObjectPool<CraftingPatternDisplay>>(patternDisplayTemplate.get(), kPoolCapacity);
  std::vector<CraftingController::PatternRef> patterns = crafting->allCraftingPatternsSortedForDisplay();
  // The lesson highlights index 1, so the first pattern moves there: A, B, first becomes A, first,
  // B. Asking for more than one entry keeps begin() + 1 within the list after the erase.
  if (shouldShowCraftingPatternTutorial() && patterns.size() > 1) {
    const auto first = std::find_if(patterns.begin(), patterns.end(), [](const auto& pattern) {
      return AsciiCase::equal(pattern->itemID, CraftingController::firstPattern());
    });
    if (first != patterns.end()) {
      // Copied before the erase, which invalidates the iterator.
      CraftingController::PatternRef moved = *first;
      patterns.erase(first);
      patterns.insert(patterns.begin() + 1, moved);
    }
  }
  patternDisplayPool->reset();
  Transform* grid = patternsGroup ? patternsGroup->transform() : nullptr;
  // Stays true up to and including the first locked row: unlocked, unlocked, locked, locked gives
  // on, on, on, off. This relies on the sort putting locked patterns last.
  bool everyEarlierOwned = true;
  for (const auto& pattern : patterns) {
    CraftingPatternDisplay* row = patternDisplayPool->nextItem();
    if (row == nullptr) continue;
    if (grid) row->transform()->setParent(grid, false);
    row->animateSelection = animate;
    row->showPattern(pattern, AsciiCase::equal(pattern->itemID, highlightedPatternId));
    // A reused row may sit anywhere among its siblings. Moving each to the end in turn makes
    // sibling order match list order, which the scroll calculation reads.
    row->transform()->setAsLastSibling();
    // Must come before the flag is updated, or the first locked row would hide itself and no
    // teaser would show.
    row->gameObject()->setActive(everyEarlierOwned);
    if (!row->isUnlocked()) everyEarlierOwned = false;
  }
}

void CraftingPanel::fillIngredientDisplays() {
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr || !ingredientDisplayTemplate) return;
  if (!ingredientDisplayPool)
    ingredientDisplayPool =
        std::make_unique<TypedObjectPool<CraftingIngredientDisplay>>(ingredientDisplayTemplate.get(), kPoolCapacity);
  ingredientDisplayPool->reset();
  Transform* grid = ingredientGroup ? ingredientGroup->transform() : nullptr;
  // Each id the controller lists gets a row; an ingredient held at 0 is dimmed, not left out.
  for (const std::string& id : crafting->allIngredientIDs()) {
    CraftingIngredientDisplay* row = ingredientDisplayPool->nextItem();
    if (row == nullptr) continue;
    if (grid) row->transform()->setParent(grid, false);
    row->transform()->setAsLastSibling();
    row->showIngredient(id);
  }
}

namespace {

// The content hangs from the view's top edge, so its top shows at offset 0, whatever size the
// layout has not given it yet.
void scrollToTop(const Ref<ScrollRect>& scrollRect) {
  ScrollRect* scroll = scrollRect.get();
  if (scroll == nullptr || !scroll->content) return;
  // Ends any leftover scrolling, which could carry the content away from the top again.
  scroll->stopMovement();
  scroll->content->setAnchoredPosition({scroll->content->anchoredPosition().x, 0.0f});
}

}  // namespace

void CraftingPanel::scrollPatternsToTop() { scrollToTop(patternsScrollRect); }

void CraftingPanel::scrollIngredientsToTop() { scrollToTop(ingredientsScrollRect); }

// Goes to the top when there is no active pattern or no row. When the active pattern has no
// visible row, the scroll position stays as it was.
void CraftingPanel::scrollToActivePattern() {
  const CraftingController* crafting = CraftingController::instance();
  const auto selected = crafting ? crafting->getCurrentActivePattern() : nullptr;
  if (!selected || !patternDisplayPool || patternDisplayPool->Count() == 0) {
    scrollPatternsToTop();
    return;
  }
  for (std::size_t i = 0; i < patternDisplayPool->Count(); ++i) {
    CraftingPatternDisplay* row = (*patternDisplayPool)[i];
    if (row == nullptr || !row->gameObject()->activeSelf() || row->myPattern != selected) continue;
    // The grid takes its size from the rows at the next layout, so the position is set then.
    AnimationHelper::playOnNextFrame(this, [self = Ref<CraftingPanel>(this), shown = Ref<CraftingPatternDisplay>(row)] {
      CraftingPanel* panel = self.get();
      CraftingPatternDisplay* target = shown.get();
      if (panel == nullptr || target == nullptr) return;
      if (ScrollRect* scroll = panel->patternsScrollRect.get())
        scroll->setVerticalNormalizedPosition(panel->calculatePatternVerticalNormalizedPosition(*target));
    });
    return;
  }
}

// Gives 1 for the top and 0 for the bottom. With a view of 1000, content of 3000, a row pitch of
// 400 and sibling index 7, the grid row is 3, y is 500 + 800 = 1300 and the result is 1 - 800 /
// 2000 = 0.6.
float CraftingPanel::calculatePatternVerticalNormalizedPosition(const CraftingPatternDisplay& row) const {
  const ScrollRect* scroll = patternsScrollRect.get();
  const GridLayoutGroup* grid = patternsGroup.get();
  if (scroll == nullptr || grid == nullptr || !scroll->content) return 1.0f;
  const RectTransform* viewport =
      scroll->viewport ? scroll->viewport.get() : scroll->gameObject()->getComponent<RectTransform>();
  const float view = viewport ? viewport->rect().height : 0.0f;
  const float content = scroll->content->rect().height;
  // Content that fits has nowhere to scroll. Returning here also keeps the clamp's bounds in order
  // and the divisor above zero.
  if (content <= view) return 1.0f;
  // The grid is two patterns wide, so siblings 6 and 7 both give 3.
  const int gridRow = static_cast<int>(std::floor(row.transform()->siblingIndex() * 0.5f));
  // y is the content offset at the middle of the view. Subtracting one leaves the preceding grid
  // row visible above the target; for row 0 the clamp brings y back to the top.
  const float y = std::clamp(view / 2 + (grid->cellSize.y + grid->spacing.y) * static_cast<float>(gridRow - 1),
                             view / 2, content - view / 2);
  return 1.0f - (y - view / 2) / (content - view);
}

// --- The lessons.

bool CraftingPanel::shouldShowCraftingPatternTutorial() {
  if (overrideTutorials) return false;
  const CraftingController* crafting = CraftingController::instance();
  const auto first = crafting ? crafting->patternWithID(CraftingController::firstPattern()) : nullptr;
  // Due while the first pattern could be crafted but hasn't been. Crafting it ends the condition,
  // so this lesson needs no stored flag.
  return first && !first->isDefault() && first->isUnlocked() && !first->isCrafted() &&
         CraftingController::hasIngredientsFor(*first);
}

void CraftingPanel::showIngredientSectionTutorial() {
  scrollPatternsToTop();
  if (!CraftingController::areCraftingItemsAvailable()) return;
  if (!ingredientDisplayPool || ingredientDisplayPool->Count() == 0) fillIngredientDisplays();
  // Deleted before the highlight shows, so the lesson doesn't start again even if the player
  // leaves midway.
  Preferences::device().deleteKey(kPanelTutorialKey);
  AnimationHelper::playAfterDelay(this, 0.1f, [self = Ref<CraftingPanel>(this)] {
    CraftingPanel* panel = self.get();
    if (panel == nullptr) return;
    CraftingIngredientDisplay* first = panel->ingredientDisplayPool && panel->ingredientDisplayPool->Count() > 0
                                           ? (*panel->ingredientDisplayPool)[0]
                                           : nullptr;
    // Dismissing this highlight leads to the next step, which points at the patterns tab.
    CraftingNavigation::current().highlightElement(first ? first->gameObject() : nullptr,
                                                   text("crafting_intro_ingredient_description"), false, false, [self] {
                                                     if (CraftingPanel* shown = self.get())
                                                       shown->pressThePatternButtonTutorial();
                                                   });
  });
}

void CraftingPanel::pressThePatternButtonTutorial() {
  AnimationHelper::playOnNextFrame(this, [self = Ref<CraftingPanel>(this)] {
    CraftingPanel* panel = self.get();
    if (panel == nullptr) return;
    Button* tab = panel->patternTabButton.get();
    // No completion is passed, so the highlight stays until the tab press takes it down. The flag
    // below tells showPatternsWasPressed to carry on with the lesson.
    CraftingNavigation::current().highlightElement(tab ? tab->gameObject() : nullptr,
                                                   text("crafting_intro_press_pattern_button"), true, false, nullptr);
    panel->tryShowPatternTute = true;
  });
}

void CraftingPanel::tryPatternTutorial() {
  if (shouldShowCraftingPatternTutorial()) {
    bringToFront(patternsPanelMover.get());
    scrollPatternsToTop();
    CraftingNavigation::current().hideHighlight();
    AnimationHelper::playOnNextFrame(this, [self = Ref<CraftingPanel>(this)] {
      if (CraftingPanel* panel = self.get()) panel->showPatternTutorial();
    });
  }
  // Cleared whether or not the lesson was due, so later presses of the tab just switch pages.
  tryShowPatternTute = false;
}

void CraftingPanel::showPatternTutorial() {
  // Tests again, because the state may have changed in the frame since this was scheduled.
  if (overrideTutorials || !CraftingController::areCraftingItemsAvailable() || !shouldShowCraftingPatternTutorial())
    return;
  if (!patternDisplayPool || patternDisplayPool->Count() == 0) fillPatternDisplays(true);
  // Index 1 is where fillPatternDisplays puts the first pattern while the lesson is due; the two
  // places must agree.
  CraftingPatternDisplay* row =
      patternDisplayPool && patternDisplayPool->Count() > 1 ? (*patternDisplayPool)[1] : nullptr;
  // A missing or hidden row offers nothing to point at, so the lesson ends without a highlight or
  // sound.
  if (row == nullptr || !row->gameObject()->activeSelf()) return;
  Button* create = row->createButton.get();
  CraftingNavigation::current().highlightElement(create ? create->gameObject() : nullptr,
                                                 text("crafting_intro_create_pattern"), true, true, nullptr);
  SoundController::playSoundEvent("UI_PlayfieldHighlightShow");
  scrollPatternsToTop();
}

}  // namespace carom
