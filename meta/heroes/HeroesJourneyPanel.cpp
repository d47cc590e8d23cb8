/*
 * Builds the list of world rows on the first showing and then lends a small shared set of level
 * buttons to the rows near the middle of the view. Moving in bootstraps if needed, updates the
 * rows and connects the scroll listener. Once the panel is in, layout is forced, the list may
 * return to its top, and the first culling pass loads buttons. Later scrolling repeats that pass.
 * The flags set by bootstrap and closeButton carry work over to those later steps.
 */
#include "meta/heroes/HeroesJourneyPanel.h"

#include <cmath>
#include <string>

#include "engine/collections/TypedObjectPool.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyLevelButton.h"
#include "meta/heroes/HeroesJourneyWorldFrame.h"
#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {

struct HeroesJourneyPanel::Pools {
  Pools(HeroesJourneyWorldFrame* row, HeroesJourneyLevelButton* button, std::size_t rows)
      : worldSections(row, rows), levelButtons(button, kLevelButtonCount) {}
  TypedObjectPool<HeroesJourneyWorldFrame> worldSections;
  TypedObjectPool<HeroesJourneyLevelButton> levelButtons;
};

// Both are defaulted here because destroying the unique_ptr needs the complete Pools type, which
// the header only declares.
HeroesJourneyPanel::HeroesJourneyPanel() = default;
HeroesJourneyPanel::~HeroesJourneyPanel() = default;

void HeroesJourneyPanel::ShowPanel() { MenuController::showUI(kPanelName); }

void HeroesJourneyPanel::ShowPanelWithLoading() { MenuController::showUI(kPanelName, true); }

void HeroesJourneyPanel::setPanelContext(const std::any& context) {
  // A context that is not a bool leaves the flag as it stands.
  if (const bool* withLoading = std::any_cast<bool>(&context)) forceShowFirstTimeOverlay = *withLoading;
}

void HeroesJourneyPanel::bootstrap() {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return;
  // Set only after the level controller was found, so a showing without one tries again the next
  // time.
  hasBootstrapped = true;
  const std::vector<std::string> worlds = levels->allWorldIDs();
  highestLevelInBuild = levels->highestAvailableLevel("main");
  // Sized for every world id, before the filter below, so fewer rows than this may be used.
  if (!pools_ && worldFrameTemplate && levelButtonTemplate)
    pools_ = std::make_unique<Pools>(worldFrameTemplate.get(), levelButtonTemplate.get(), worlds.size());
  if (!pools_) return;
  pools_->worldSections.reset();
  pools_->levelButtons.reset();
  for (const std::string& id : worlds) {
    auto world = levels->worldWithID(id);
    // A world must lie wholly within the build: with 50 as the highest level, levels 41 to 50 get
    // a row and 41 to 60 do not.
    if (!world || highestLevelInBuild < world->startLevel || highestLevelInBuild < world->endLevel) continue;
    HeroesJourneyWorldFrame* row = pools_->worldSections.nextItem();
    if (row == nullptr) continue;
    // Layout follows sibling order, so moving each row to the end as it is taken keeps the rows in
    // the order of the world ids.
    row->transform()->setAsLastSibling();
    row->bootstrap(std::move(world));
  }
  // Covers the first showing even when no loading was asked for. panelWillMoveIn therefore has to
  // bootstrap before it reads the flag.
  forceShowFirstTimeOverlay = true;
  runWorldSectionRebuild = true;
  scrollViewToTopOfList = true;
}

std::vector<HeroesJourneyWorldFrame*> HeroesJourneyPanel::shownRows() const {
  std::vector<HeroesJourneyWorldFrame*> rows;
  if (!pools_) return rows;
  for (std::size_t i = 0; i < pools_->worldSections.Count(); ++i) rows.push_back(pools_->worldSections[i]);
  return rows;
}

void HeroesJourneyPanel::installCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonHandler = [self = Ref<HeroesJourneyPanel>(this)] {
      if (HeroesJourneyPanel* panel = self.get()) panel->closeButton();
    };
  }
}

void HeroesJourneyPanel::panelWillMoveIn() {
  if (!hasBootstrapped) bootstrap();
  const bool cover = forceShowFirstTimeOverlay;
  setActive(firstTimeLoadOverlay, cover);
  forceShowFirstTimeOverlay = false;
  // The twiddler stands after this component on the panel, so it applies this choice.
  if (PanelUIButtonTwiddler* bars = buttonTwiddler.get()) bars->showClose = !cover;
  for (HeroesJourneyWorldFrame* row : shownRows()) row->updateDisplay();
  if (ScrollRect* scroll = scrollRect.get()) {
    // The old connection goes first, or each showing would add one more culling pass per scroll
    // event.
    if (listening_) scroll->onValueChanged().disconnect(scrollListener_);
    scrollListener_ = scroll->onValueChanged().connect([self = Ref<HeroesJourneyPanel>(this)](Vector2 value) {
      if (HeroesJourneyPanel* panel = self.get()) panel->panelHasScrolled(value);
    });
    listening_ = true;
  }
  if (HeroesJourneyController* journey = HeroesJourneyController::instance()) journey->stopPlayingFromHeroesJourney();
  // Comes after the row updates because a level button's updateDisplay writes the same handler
  // slot.
  installCloseHandler();
}

void HeroesJourneyPanel::panelDidMoveIn() {
  // Layout is forced before panelHasScrolled below measures the rows, as fresh rows have not been
  // placed yet.
  if (runWorldSectionRebuild) {
    runWorldSectionRebuild = false;
    for (HeroesJourneyWorldFrame* row : shownRows()) {
      if (RectTransform* rect = row->frameRect.get()) LayoutRebuilder::forceRebuildLayoutImmediate(rect);
    }
  }
  if (scrollViewToTopOfList) {
    scrollViewToTopOfList = false;
    // The list hangs from the top of its view, so its top is where it stands unscrolled.
    ScrollRect* scroll = scrollRect.get();
    if (RectTransform* content = scroll ? scroll->content.get() : nullptr) {
      // Leftover scroll speed would otherwise carry the content away from the position set next.
      scroll->stopMovement();
      content->setAnchoredPosition({0, 0});
    }
  }
  // Loads the first buttons without waiting for a scroll event; the argument is not used.
  panelHasScrolled({});
  // Lifts the cover and brings back the close button after one second. It runs on uncovered
  // showings too, and stops early if the panel is gone.
  AnimationHelper::playAfterDelay(this, 1.0f, [self = Ref<HeroesJourneyPanel>(this)] {
    HeroesJourneyPanel* panel = self.get();
    if (panel == nullptr) return;
    setActive(panel->firstTimeLoadOverlay, false);
    CloseButton::show(true);
  });
}

void HeroesJourneyPanel::panelWillReShow() {
  if (HeroesJourneyController* journey = HeroesJourneyController::instance()) journey->stopPlayingFromHeroesJourney();
  installCloseHandler();
}

void HeroesJourneyPanel::panelWillMoveOut() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

void HeroesJourneyPanel::closeButton() {
  // Read at the next panelDidMoveIn, so closing here makes the list reopen at its top.
  scrollViewToTopOfList = true;
  MenuController::clearToMain();
}

void HeroesJourneyPanel::panelHasScrolled(Vector2) {
  const RectTransform* middle = centre.get();
  if (middle == nullptr || !pools_) return;
  const float centreY = middle->transform()->position().y;
  for (HeroesJourneyWorldFrame* row : shownRows()) {
    // The distance counts both ways: at 1500, a row 1600 above or below gives up its buttons, and
    // one at exactly 1500 keeps them. Both calls repeat on every scroll event, so they have to
    // tolerate a row already in that state.
    if (std::abs(row->framePosition() - centreY) > cullingDistance) {
      row->unloadButtons(pools_->levelButtons);
    } else {
      row->loadInButtons(pools_->levelButtons);
    }
  }
}

}  // namespace carom
