/*
 * Turns finished drags and taps on level tiles into copies and swaps in LevelOrderManager, then
 * has both strips redraw the ids that changed. Tiles send their messages upwards to the handlers
 * set in awake. The two tiles of a drag are read from the shared drag icon, so they must stay
 * there until the chosen action has run. A drag onto a filled strip tile waits for a button, while
 * one that starts in the level popup is carried out at once and noted in swapStack for cancel.
 */
#include "editor/reorder/LevelDragMoverPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/reorder/LevelDragScroller.h"
#include "editor/reorder/LevelEditorTinyLevelDisplay.h"
#include "editor/reorder/LevelEditorTinyLevelDragIcon.h"
#include "editor/reorder/LevelOrderManager.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// unprocessSwap tells the two kinds of move apart by searching for the swap mark, so neither the
// copy mark nor a level id may contain it.
constexpr std::string_view kSwapMark = "<->";
constexpr std::string_view kCopyMark = "-->";

LevelEditorTinyLevelDragIcon* dragIcon() { return LevelEditorTinyLevelDragIcon::current(); }

}  // namespace

void LevelDragMoverPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelDragMoverPanel::panelWillMoveIn);
  addMessageHandler(LevelEditorTinyLevelDisplay::kDragDidComplete, &LevelDragMoverPanel::tinyDisplayDragDidComplete);
  addMessageHandler(LevelEditorTinyLevelDisplay::kShowPopup, &LevelDragMoverPanel::showLevelSelectPopup);
}

// The strips take the main map as no map at all, so an empty choice and "Main Map" in any letter
// case both give nullopt.
std::optional<std::string> LevelDragMoverPanel::mapOf(std::string_view choice) {
  if (choice.empty() || AsciiCase::equal(choice, kMainMap)) return std::nullopt;
  return std::string(choice);
}

void LevelDragMoverPanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null for another type instead of throwing. Such a context,
  // like the main map's name, leaves startMap empty, which the panel reads as the main map.
  const auto* map = std::any_cast<std::string>(&context);
  startMap = map && mapOf(*map) ? *map : std::string();
}

// startMap must be set before this runs, since the main chooser and the main strip both start from
// it. The second strip opens on the main map whatever the context.
void LevelDragMoverPanel::panelWillMoveIn() {
  setActive(dragCompletePopup, false);
  setActive(levelSelectPopup, false);
  if (LevelEditorTinyLevelDragIcon* icon = dragIcon()) icon->cleanup();
  popuplateEventDropdowns();
  if (LevelDragScroller* strip = mainMapScroller.get()) changeMap(*strip, startMap.empty() ? kMainMap : startMap);
  if (LevelDragScroller* strip = secondaryMapScroller.get()) changeMap(*strip, kMainMap);
}

void LevelDragMoverPanel::popuplateEventDropdowns() {
  eventIDList = {kMainMap};
  if (const auto* events = findObjectOfType<EventsController>()) {
    std::vector<std::string> ids = events->allEventIds();
    std::sort(ids.begin(), ids.end());
    eventIDList.insert(eventIDList.end(), ids.begin(), ids.end());
  }
  // stepMap does nothing while this is set, so filling in the chooser texts cannot set off a map
  // change.
  ignoreCallback = true;
  if (Text* main = mainDropdown.get()) setEventIDOnDropdown(*main, startMap.empty() ? kMainMap : startMap);
  if (Text* secondary = secondaryDropdown.get()) setEventIDOnDropdown(*secondary, kMainMap);
  ignoreCallback = false;
}

void LevelDragMoverPanel::setEventIDOnDropdown(Text& dropdown, std::string_view mapID) {
  dropdown.text = std::string(mapID);
}

void LevelDragMoverPanel::changeMap(LevelDragScroller& scroller, std::string_view mapID) {
  scroller.showLevelMap(mapOf(mapID));
}

void LevelDragMoverPanel::stepMap(Ref<Text>& dropdown, LevelDragScroller* scroller, const char* logPrefix) {
  Text* shown = dropdown.get();
  if (shown == nullptr || scroller == nullptr || eventIDList.empty() || ignoreCallback) return;
  auto at = std::find(eventIDList.begin(), eventIDList.end(), shown->text);
  // An unknown text and the last entry both lead to the front. With Main Map, fair and snow
  // listed, fair steps to snow and snow steps to Main Map.
  at = (at == eventIDList.end() || std::next(at) == eventIDList.end()) ? eventIDList.begin() : std::next(at);
  shown->text = *at;
  KDebug::LogOrange(std::string(logPrefix) + *at);
  changeMap(*scroller, *at);
}

void LevelDragMoverPanel::nextMainMapWasPressed() { stepMap(mainDropdown, mainMapScroller.get(), "MAIN CHANGED: "); }

void LevelDragMoverPanel::nextSecondaryMapWasPressed() {
  stepMap(secondaryDropdown, secondaryMapScroller.get(), "SECONDARY CHANGED: ");
}

void LevelDragMoverPanel::updateLevelDisplay(std::string_view levelID) {
  if (LevelDragScroller* strip = mainMapScroller.get()) strip->levelWithIDDidUpdate(levelID);
  if (LevelDragScroller* strip = secondaryMapScroller.get()) strip->levelWithIDDidUpdate(levelID);
}

// Compares tile objects, not level ids, because a strip tile can show the same level as a popup
// tile and is handled differently.
bool LevelDragMoverPanel::isPopupTile(const LevelEditorTinyLevelDisplay* tile) const {
  return tile != nullptr &&
         (tile == level.get() || tile == levelRevA.get() || tile == levelRevB.get() || tile == levelRevC.get());
}

void LevelDragMoverPanel::cleanupDrag() {
  if (LevelEditorTinyLevelDragIcon* icon = dragIcon()) icon->cleanup();
}

void LevelDragMoverPanel::tinyDisplayDragDidComplete() {
  LevelEditorTinyLevelDragIcon* icon = dragIcon();
  LevelEditorTinyLevelDisplay* source = icon ? icon->dragSource.get() : nullptr;
  LevelEditorTinyLevelDisplay* destination = icon ? icon->dragDestination.get() : nullptr;
  if (source == nullptr || destination == nullptr) {
    cleanupDrag();
    return;
  }
  if (isPopupTile(source)) {
    levelSelectDidSwap(*source, *destination);
    cleanupDrag();
    return;
  }
  // No cleanup here: the popup's buttons still need the source and destination held by the icon,
  // and each of them cleans up when done.
  showDragCompletePopup(*source, *destination);
}

// Gives the letter the catalogue offers for the destination's base id. When it offers none the
// answer is "c", so an add then overwrites revision c; without a catalogue it is "a".
std::string LevelDragMoverPanel::revisionForAdd(std::string_view destination) const {
  const LevelController* catalogue = LevelController::instance();
  const auto next = catalogue ? catalogue->nextAvailableRevision(LevelController::baseComponentsOfID(destination))
                              : std::optional<std::string>("a");
  return next.value_or("c");
}

// LevelEditorTinyLevelDisplay::tileAt passes over tiles that are not raycast targets, which keeps
// the previews from becoming drop targets.
void LevelDragMoverPanel::setPreviewTilesClickable(bool clickable) {
  for (const auto* tile : {&replaceBeforeA, &replaceBeforeB, &replaceAfterA, &replaceAfterB, &swapBeforeA, &swapBeforeB,
                           &swapAfterA, &swapAfterB, &revBeforeA, &revBeforeB, &revAfterA, &revAfterB, &revAfterC}) {
    if (LevelEditorTinyLevelDisplay* shown = tile->get()) shown->setRaycastTarget(clickable);
  }
}

void LevelDragMoverPanel::showDragCompletePopup(LevelEditorTinyLevelDisplay& source,
                                                LevelEditorTinyLevelDisplay& destination) {
  // An empty destination has nothing to lose, so no question is asked: the replace action runs
  // directly and reads the same two tiles from the icon.
  if (destination.isEmpty()) {
    KDebug::LogWhite("GOTCHA!");
    dragCompleteReplaceWasPressed();
    return;
  }
  const std::string from = source.levelID();
  const std::string to = destination.levelID();
  setPreviewTilesClickable(false);
  if (Text* label = replaceLabel.get()) {
    label->text = fmt::format(
        "REPLACE {0} with {1}; completely overwrite {0} to be identical to {1} including revisions.", to, from);
  }
  if (auto* tile = replaceBeforeA.get()) tile->setLevelImmediate(from, true);
  if (auto* tile = replaceBeforeB.get()) tile->setLevelImmediate(to, true);
  if (auto* tile = replaceAfterA.get()) tile->setLevelImmediate(from, true);
  // The copy has not happened yet, so its result is staged. With 12 dragged onto 7, this tile
  // draws 12 but is labelled 7, plus any revision letters of 12. The label comes second because
  // setLevelImmediate writes its own.
  if (auto* tile = replaceAfterB.get()) {
    tile->setLevelImmediate(from, true);
    tile->fakeLevelRev(from, to);
  }
  if (Text* label = swapLabel.get()) {
    label->text = fmt::format(
        "SWAP {0} and {1}; both will stay intact including revisions, but be moved to the other's location", to, from);
  }
  if (auto* tile = swapBeforeA.get()) tile->setLevelImmediate(from, true);
  if (auto* tile = swapBeforeB.get()) tile->setLevelImmediate(to, true);
  if (auto* tile = swapAfterA.get()) {
    tile->setLevelImmediate(from, true);
    tile->fakeLevelRev(from, to);
  }
  if (auto* tile = swapAfterB.get()) {
    tile->setLevelImmediate(to, true);
    tile->fakeLevelRev(to, from);
  }
  const LevelController* catalogue = LevelController::instance();
  // revisionForAdd can answer "c" both when c is free and when nothing is, so the wording needs
  // this separate test to tell an added revision from an overwritten one.
  const bool hasFree =
      catalogue && catalogue->nextAvailableRevision(LevelController::baseComponentsOfID(to)).has_value();
  const std::string revision = revisionForAdd(to);
  if (Text* label = revLabel.get()) {
    label->text = hasFree ? fmt::format("ADD the contents of {0} as revision {1} of {2}", from, revision, to)
                          : fmt::format("REPLACE the contents of revision {0}c with the contents {1}", to, from);
  }
  if (auto* tile = revBeforeA.get()) tile->setLevelImmediate(from, true);
  if (auto* tile = revBeforeB.get()) tile->setLevelImmediate(to, true);
  if (auto* tile = revAfterA.get()) tile->setLevelImmediate(from, true);
  if (auto* tile = revAfterB.get()) tile->setLevelImmediate(to, true);
  // Shows the source under the id it would get: added as revision b of 7, it is labelled 7b.
  if (auto* tile = revAfterC.get()) {
    tile->setLevelImmediate(from, false);
    tile->setLabel(LevelController::baseComponentsOfID(to) + revision);
  }
  setActive(dragCompletePopup, true);
}

// Also runs without the popup, for an empty destination. Only the destination's id is redrawn, as
// the source is merely copied.
void LevelDragMoverPanel::dragCompleteReplaceWasPressed() {
  setActive(dragCompletePopup, false);
  LevelEditorTinyLevelDragIcon* icon = dragIcon();
  LevelEditorTinyLevelDisplay* source = icon ? icon->dragSource.get() : nullptr;
  LevelEditorTinyLevelDisplay* destination = icon ? icon->dragDestination.get() : nullptr;
  if (source && destination) {
    const std::string to = destination->levelID();
    LevelOrderManager::copyLevelWithAlts(source->levelID(), to);
    updateLevelDisplay(to);
  }
  cleanupDrag();
}

void LevelDragMoverPanel::dragCompleteSwapWasPressed() {
  setActive(dragCompletePopup, false);
  // The panel may be gone by the next frame, so the callback holds a Ref and tests it, then looks
  // up the icon and its tiles again. The drag is cleaned up only inside the callback, after the
  // tiles have been read.
  Ref<LevelDragMoverPanel> self(this);
  // The swap moves every revision of both levels; the strip redraws on the next frame.
  AnimationHelper::playOnNextFrame(this, [self] {
    LevelDragMoverPanel* panel = self.get();
    LevelEditorTinyLevelDragIcon* icon = dragIcon();
    if (panel == nullptr || icon == nullptr) return;
    LevelEditorTinyLevelDisplay* source = icon->dragSource.get();
    LevelEditorTinyLevelDisplay* destination = icon->dragDestination.get();
    if (source && destination) {
      const std::string from = source->levelID();
      const std::string to = destination->levelID();
      LevelOrderManager::swapLevelsWithAlts(from, to);
      panel->updateLevelDisplay(from);
      panel->updateLevelDisplay(to);
    }
    panel->cleanupDrag();
  });
}

void LevelDragMoverPanel::dragCompleteAddRevWasPressed() {
  setActive(dragCompletePopup, false);
  LevelEditorTinyLevelDragIcon* icon = dragIcon();
  LevelEditorTinyLevelDisplay* source = icon ? icon->dragSource.get() : nullptr;
  LevelEditorTinyLevelDisplay* destination = icon ? icon->dragDestination.get() : nullptr;
  if (source && destination) {
    const std::string to = destination->levelID();
    // The source goes into a single id, base plus letter. The letter is worked out afresh here,
    // not taken from the preview.
    LevelOrderManager::copyLevel(source->levelID(), LevelController::baseComponentsOfID(to) + revisionForAdd(to));
    updateLevelDisplay(to);
  }
  cleanupDrag();
}

void LevelDragMoverPanel::dragCompleteCancelWasPressed() {
  setActive(dragCompletePopup, false);
  cleanupDrag();
}

void LevelDragMoverPanel::showLevelSelectPopup(Ref<LevelEditorTinyLevelDisplay> tapped) {
  KDebug::Log("WHEE");
  LevelEditorTinyLevelDisplay* tile = tapped.get();
  // Taps on the popup's own tiles end here, so the popup is not rebuilt and its undo list is kept.
  if (tile == nullptr || isPopupTile(tile)) return;
  selectedLevel = tapped;
  if (tile->isEmpty()) {
    const std::string id = tile->levelID();
    LevelOrderManager::copyLevelWithAlts(kTemplateLevel, id);
    updateLevelDisplay(id);
    cleanupDrag();
    return;
  }
  // Moves saved in an earlier popup must not be undone by a cancel in this one.
  swapStack.clear();
  const std::string id = LevelController::baseComponentsOfID(tile->levelID());
  if (Text* label = levelLabel.get()) label->text = "LEVEL: " + id;
  if (auto* shown = level.get()) shown->setLevelImmediate(id, false);
  if (auto* shown = levelRevA.get()) shown->setLevelImmediate(id + "a", false);
  if (auto* shown = levelRevB.get()) shown->setLevelImmediate(id + "b", false);
  if (auto* shown = levelRevC.get()) shown->setLevelImmediate(id + "c", false);
  setActive(levelSelectPopup, true);
}

void LevelDragMoverPanel::levelSelectDidSwap(LevelEditorTinyLevelDisplay& source,
                                             LevelEditorTinyLevelDisplay& destination) {
  const std::string from = source.levelID();
  // Dropping on an empty tile asks for a copy, which goes to the first empty revision tile in the
  // order a, b, c. With 12a present and 12b not, dropping 12 on the empty c tile makes 12b. With
  // no empty revision tile, nothing is copied or noted.
  if (destination.isEmpty()) {
    const std::pair<LevelEditorTinyLevelDisplay*, const char*> revisions[] = {
        {levelRevA.get(), "a"}, {levelRevB.get(), "b"}, {levelRevC.get(), "c"}};
    for (const auto& [tile, letter] : revisions) {
      if (tile == nullptr || !tile->isEmpty()) continue;
      const std::string newID = LevelController::baseComponentsOfID(from) + letter;
      swapStack.push_back(from + std::string(kCopyMark) + newID);
      KDebug::LogGreen("COPY " + from + " to " + newID);
      LevelOrderManager::copyLevel(from, newID);
      tile->setLevelImmediate(newID, false);
      return;
    }
    return;
  }
  const std::string to = destination.levelID();
  swapStack.push_back(from + std::string(kSwapMark) + to);
  KDebug::LogGreen("SWAP " + from + " with " + to);
  LevelOrderManager::swapLevels(from, to);
  source.setLevelImmediate(to, false);
  destination.setLevelImmediate(from, false);
}

// Nothing is left to store, as each move was written when it was made; saving only closes the
// popup and redraws the strip tile.
void LevelDragMoverPanel::levelSelectSaveWasPressed() {
  setActive(levelSelectPopup, false);
  if (LevelEditorTinyLevelDisplay* tile = selectedLevel.get()) updateLevelDisplay(tile->levelID());
}

// A swap is undone by making it again, newest first. If 12, 12a and 12b hold X, Y, Z, the swaps
// 12<->12a and 12a<->12b give Y, Z, X; undoing them in the order made would give Z, X, Y instead
// of X, Y, Z.
void LevelDragMoverPanel::unprocessSwap() {
  for (auto move = swapStack.rbegin(); move != swapStack.rend(); ++move) {
    KDebug::Log("UNDO " + *move);
    // In "12a<->12b" the mark is found at 3, so the ids are the first 3 characters and those from
    // 6 on.
    const std::size_t swap = move->find(kSwapMark);
    // A copy stays: the level it made keeps its contents.
    if (swap == std::string::npos) continue;
    LevelOrderManager::swapLevels(move->substr(0, swap), move->substr(swap + kSwapMark.size()));
  }
  swapStack.clear();
}

void LevelDragMoverPanel::levelSelectCancelWasPressed() {
  setActive(levelSelectPopup, false);
  cleanupDrag();
  // The swaps are undone before the strip redraws, otherwise it would draw the contents about to
  // be taken back.
  unprocessSwap();
  if (LevelEditorTinyLevelDisplay* tile = selectedLevel.get()) updateLevelDisplay(tile->levelID());
}

}  // namespace carom
