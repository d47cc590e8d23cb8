/*
 * Keeps a pooled list of set previews in step with their places on screen. activeSets runs from
 * the bottom of the stack up and layout derives the positions from it, so adding, inserting or
 * removing a preview is followed by a layout. A level is loaded by reset, then setTotalRows, then
 * addLevelSet from the bottom up. Messages from the previews set selectedSet, which the option
 * buttons act on; an edit of the list ends by deselecting and then reporting upwards. Delayed
 * callbacks hold Refs and check them before use.
 */
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"

#include <algorithm>
#include <any>

#include "editor/controller/LevelEditorController.h"
#include "editor/snapshots/LevelEditorRowNumbers.h"
#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kSelectTime = 0.1f;
constexpr float kDeselectTime = 0.25f;

}  // namespace

void LevelEditorSnapLevelPreview::awake() {
  addMessageHandler(LevelEditorSetSnapPreview::kWasSelected, &LevelEditorSnapLevelPreview::levelSetWasSelected);
  addMessageHandler(LevelEditorSetSnapPreview::kWasDeselected, &LevelEditorSnapLevelPreview::levelSetWasDeselected);
}

// Takes the longest-waiting pooled preview, dropping entries whose object is gone, and builds one
// from the template only when the pool runs dry. Null means the template gave no object or one
// without the preview component, so callers must check.
LevelEditorSetSnapPreview* LevelEditorSnapLevelPreview::nextPreview() {
  LevelEditorSetSnapPreview* preview = nullptr;
  while (preview == nullptr && !poolQueue.empty()) {
    preview = poolQueue.front().get();
    poolQueue.pop_front();
  }
  if (preview == nullptr) {
    GameObject* made = instantiate(snapTemplate, snapHolder.get());
    preview = made ? made->getComponent<LevelEditorSetSnapPreview>() : nullptr;
    if (preview == nullptr) return nullptr;
  }
  preview->gameObject()->setActive(true);
  return preview;
}

// The preview is only switched off, not destroyed, so pointers to it stay usable. Taking it out of
// activeSets is left to the caller.
void LevelEditorSnapLevelPreview::returnToPool(LevelEditorSetSnapPreview& preview) {
  preview.gameObject()->setActive(false);
  poolQueue.emplace_back(&preview);
}

void LevelEditorSnapLevelPreview::showOptions(bool shown) {
  setActive(levelSetOptions, shown);
  setActive(rowNumbers, !shown);
}

void LevelEditorSnapLevelPreview::reset() {
  // Returning a preview touches poolQueue only, so activeSets can be walked here and emptied
  // afterwards.
  for (const auto& set : activeSets) {
    if (LevelEditorSetSnapPreview* preview = set.get()) returnToPool(*preview);
  }
  activeSets.clear();
  currentRowCount = 0;
  if (LevelEditorRowNumbers* numbers = rowNumbers.get()) numbers->reset();
  totalSnapHeight = 0.0f;
  selectedSet = {};
  showOptions(false);
}

// Call before addLevelSet, which measures each new set against this capacity as it is added.
void LevelEditorSnapLevelPreview::setTotalRows(int rowCount, int rowAdvance) {
  maxLevelRows = rowCount;
  if (LevelEditorRowNumbers* numbers = rowNumbers.get()) numbers->showRows(rowCount, rowAdvance);
}

void LevelEditorSnapLevelPreview::addLevelSet(std::string_view setName, int setRows, bool setHasProcContent) {
  // A set that would start past the capacity is left out; one that starts below it and runs over
  // is still shown.
  if (currentRowCount >= maxLevelRows) return;
  currentRowCount += setRows;
  LevelEditorSetSnapPreview* preview = nextPreview();
  if (preview == nullptr) return;
  preview->setLevelSet(setName, setRows > 0, setHasProcContent);
  preview->transform()->setAsFirstSibling();
  activeSets.emplace_back(preview);
  totalSnapHeight += preview->snapHeight;
  layout(0.0f);
  // With a capacity of 30, 28 rows present and a set of 5, the count becomes 33 and the excess 3:
  // three extra row numbers, and three of the five rows marked bad.
  const int excess = currentRowCount - maxLevelRows;
  if (excess > 0) {
    if (LevelEditorRowNumbers* numbers = rowNumbers.get()) numbers->addOutOfRangeRows(excess);
    preview->showBadRows(setRows, excess);
  }
}

void LevelEditorSnapLevelPreview::layout(float time, std::function<void()> completion) {
  // Row numbers stay hidden while the previews move, and come back after the delay only if no set
  // is selected by then.
  setActive(rowNumbers, false);
  const float count = static_cast<float>(activeSets.size());
  // The stack is centred on zero. Two unselected sets of heights 100 and 50 with spacing 3 give
  // 156, so y starts at -78, the centres land at -28 and 50, and y ends at 78. The doubled
  // expandedSpacing is the room below and above one selected set.
  const float height = 2 * expandedSpacing + totalSnapHeight + spacing * count;
  if (RectTransform* container = scrollContainer.get()) container->sizeDelta.y = height + containerPadding;
  float y = -height / 2;
  for (const auto& set : activeSets) {
    LevelEditorSetSnapPreview* preview = set.get();
    if (preview == nullptr) continue;
    const float gap = preview->selected ? expandedSpacing : 0.0f;
    y += gap + preview->snapHeight / 2;
    preview->layout(0, y, 0, time);
    y += gap + preview->snapHeight / 2 + spacing;
  }
  // The stack may be destroyed during the delay, so the callback holds a Ref; the completion still
  // runs then and has to check for itself.
  Ref<LevelEditorSnapLevelPreview> self(this);
  AnimationHelper::playAfterDelay(this, time, [self, completion = std::move(completion)] {
    if (LevelEditorSnapLevelPreview* stack = self.get()) setActive(stack->rowNumbers, !stack->selectedSet);
    if (completion) completion();
  });
}

// A preview with an empty ID acts as a separator: IDs a, b, empty, c give the entries "a,b" and
// "c". The last entry is added even when empty, so an empty stack yields one empty string.
std::vector<std::string> LevelEditorSnapLevelPreview::currentLevelSets() const {
  std::vector<std::string> entries;
  std::string entry;
  for (const auto& set : activeSets) {
    const LevelEditorSetSnapPreview* preview = set.get();
    if (preview == nullptr) continue;
    if (preview->levelSetID.empty()) {
      entries.push_back(entry);
      entry.clear();
      continue;
    }
    if (!entry.empty()) entry += ',';
    entry += preview->levelSetID;
  }
  entries.push_back(entry);
  return entries;
}

bool LevelEditorSnapLevelPreview::hasDirtySets() const {
  const LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) return false;
  return std::any_of(activeSets.begin(), activeSets.end(), [editor](const Ref<LevelEditorSetSnapPreview>& set) {
    return set && editor->isSetDirty(set->levelSetID);
  });
}

void LevelEditorSnapLevelPreview::clearDirtySets() {
  LevelEditorController* editor = LevelEditorController::current();
  if (editor == nullptr) return;
  for (const auto& set : activeSets) {
    if (set) editor->markSetDirty(set->levelSetID, false);
  }
}

void LevelEditorSnapLevelPreview::levelSetWasSelected(Ref<LevelEditorSetSnapPreview> pressed) {
  // The old selection is cleared first, so a dead Ref leaves nothing selected and the options
  // closed.
  selectedSet = {};
  showOptions(false);
  for (const auto& set : activeSets) {
    if (set) set->setSelected(false);
  }
  LevelEditorSetSnapPreview* preview = pressed.get();
  if (preview == nullptr) return;
  preview->setSelected(true);
  selectedSet = pressed;
  if (RectTransform* box = levelSetOptions.get()) box->sizeDelta.y = preview->snapHeight;
  // Must be set before layout, which reads it to open the gap around the preview flagged as
  // selected.
  expandedSpacing = kSelectedSpacing;
  Ref<LevelEditorSnapLevelPreview> self(this);
  layout(kSelectTime, [self, pressed] {
    LevelEditorSnapLevelPreview* stack = self.get();
    LevelEditorSetSnapPreview* chosen = pressed.get();
    // Another press or a deselect may have come during the animation; the options then must not
    // open at this preview.
    if (stack == nullptr || chosen == nullptr || stack->selectedSet.get() != chosen) return;
    stack->showOptions(true);
    if (RectTransform* box = stack->levelSetOptions.get()) {
      const Vector3 at = chosen->transform()->localPosition();
      box->setAnchoredPosition({at.x, at.y});
    }
    // The positions already hold the gap, so zeroing it here moves nothing now but makes the next
    // layout close it.
    stack->expandedSpacing = 0.0f;
  });
}

void LevelEditorSnapLevelPreview::levelSetWasDeselected() {
  selectedSet = {};
  showOptions(false);
  Ref<LevelEditorSnapLevelPreview> self(this);
  // The selected flags are cleared only once the closing animation is over, while selectedSet is
  // emptied at once so that the buttons stop acting.
  layout(kDeselectTime, [self] {
    if (LevelEditorSnapLevelPreview* stack = self.get()) {
      for (const auto& set : stack->activeSets) {
        if (set) set->setSelected(false);
      }
    }
  });
}

void LevelEditorSnapLevelPreview::setsDidChange() {
  sendMessageUpwards(LevelEditorSetSnapPreview::kSetsDidChange, {}, SendMessageOptions::DontRequireReceiver);
}

void LevelEditorSnapLevelPreview::removeSelectedSetWasPressed() {
  LevelEditorSetSnapPreview* preview = selectedSet.get();
  if (preview == nullptr) return;
  // The height has to be taken off before levelSetWasDeselected runs the layout that closes the
  // hole.
  totalSnapHeight -= preview->snapHeight;
  std::erase_if(activeSets, [preview](const Ref<LevelEditorSetSnapPreview>& set) { return set.get() == preview; });
  returnToPool(*preview);
  levelSetWasDeselected();
  setsDidChange();
}

void LevelEditorSnapLevelPreview::openLoadPanel(Placement placement) {
  if (!selectedSet) return;
  // Only the box is hidden; the selection stays, because placeChosenSet needs it when the panel
  // answers.
  setActive(levelSetOptions, false);
  Ref<LevelEditorSnapLevelPreview> self(this);
  const std::function<void(std::string)> chosen = [self, placement](const std::string& setID) {
    if (LevelEditorSnapLevelPreview* stack = self.get()) stack->placeChosenSet(placement, setID);
  };
  // std::any keeps the exact type, so the panel must cast to std::function<void(std::string)> and
  // no other signature.
  MenuController::showUI(kLoadPanel, std::any(chosen));
}

void LevelEditorSnapLevelPreview::placeChosenSet(Placement placement, const std::string& setID) {
  LevelEditorSetSnapPreview* selected = selectedSet.get();
  // An empty ID means nothing was chosen: the list stays as it is and the options return if a set
  // is still selected.
  if (setID.empty() || selected == nullptr) {
    if (selected) setActive(levelSetOptions, true);
    return;
  }
  KDebug::Log("LOAD IT! " + setID);
  if (placement == Placement::Replace) {
    selected->setLevelSet(setID, true, false);
  } else if (LevelEditorSetSnapPreview* added = nextPreview()) {
    added->setLevelSet(setID, true, false);
    auto at = std::find_if(activeSets.begin(), activeSets.end(),
                           [selected](const Ref<LevelEditorSetSnapPreview>& set) { return set.get() == selected; });
    // Later in the list stands higher on screen.
    if (placement == Placement::Above && at != activeSets.end()) ++at;
    // Inserting goes before the iterator. In a, b, c with b selected, Below gives a, x, b, c and
    // Above, having stepped one on, gives a, b, x, c. A selected set not found in the list puts
    // the new one at the end.
    activeSets.insert(at, Ref<LevelEditorSetSnapPreview>(added));
  }
  levelSetWasDeselected();
  // Sent last, so a receiver that calls currentLevelSets reads the changed list.
  setsDidChange();
}

void LevelEditorSnapLevelPreview::insertAboveWasPressed() { openLoadPanel(Placement::Above); }
void LevelEditorSnapLevelPreview::insertBelowWasPressed() { openLoadPanel(Placement::Below); }
void LevelEditorSnapLevelPreview::loadSelectedSetWasPressed() { openLoadPanel(Placement::Replace); }

void LevelEditorSnapLevelPreview::duplicateWasPressed() {
  if (LevelEditorSetSnapPreview* selected = selectedSet.get()) placeChosenSet(Placement::Below, selected->levelSetID);
}

void LevelEditorSnapLevelPreview::editSelectedButtonWasPressed() {
  const LevelEditorSetSnapPreview* selected = selectedSet.get();
  // Without a selection the panel still opens, with an empty std::any in place of an ID.
  MenuController::showUI(kEditPanel, selected ? std::any(selected->levelSetID) : std::any());
}

}  // namespace carom
