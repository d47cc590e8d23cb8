/*
 * Runs the level-set picker from opening to answer. Panel messages drive it: the context brings
 * the callback, moving in restores the page and filter and fills the buttons, and moving out
 * delivers the result. A paging or filter press changes the stored state and then goes through
 * resetDisplay, which takes back the shown buttons and hands them out again from a pool. A chosen
 * set is only remembered at first; the callback runs after the panel has left.
 */
#include "editor/pickers/LevelEditorLoadPanelController.h"

#include <algorithm>

#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorCloseButton.h"
#include "editor/pickers/LevelEditorLoadButton.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

void LevelEditorLoadPanelController::awake() {
  SingletonComponent<LevelEditorLoadPanelController>::awake();
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorLoadPanelController::panelWillMoveIn);
  addMessageHandler(PanelMessages::panelDidMoveOut, &LevelEditorLoadPanelController::panelDidMoveOut);
  addMessageHandler(LevelEditorLoadButton::kWasSelected, &LevelEditorLoadPanelController::levelSetWasSelected);
}

void LevelEditorLoadPanelController::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null instead of throwing when the type differs. The context
  // must therefore hold exactly a Completion; a bare lambda in the any would count as no callback.
  const auto* completion = std::any_cast<Completion>(&context);
  loadComplete = completion ? *completion : Completion();
  // Forgets the previous choice, so that closing without one reports an empty id.
  levelSetToLoad.clear();
}

void LevelEditorLoadPanelController::panelWillMoveIn() {
  Preferences& preferences = Preferences::device();
  levelRangeStart = std::max(0, preferences.getInt(kRangeStartKey, 0));
  nameFilter = preferences.getString(kNameFilterKey, "");
  if (InputField* field = nameFilterInput.get(); field && !nameFilter.empty()) field->setText(nameFilter);
  resetDisplay();
}

void LevelEditorLoadPanelController::panelDidMoveOut() {
  if (!loadComplete) return;
  // Called once: the next opening brings its own.
  const Completion completion = std::move(loadComplete);
  // A moved-from std::function has no specified content, so it is emptied explicitly. Doing so
  // before the call keeps a new context that the callback may cause to be set.
  loadComplete = {};
  completion(levelSetToLoad);
}

// Builds the list afresh on each call, and yields an empty one while there is no editor or
// factory. Ids are ordered without regard to case; those that differ only in case have no fixed
// order between them.
std::vector<std::string> LevelEditorLoadPanelController::levelList() const {
  const LevelEditorController* editor = LevelEditorController::current();
  const ProceduralLevelFactory* board = editor ? editor->factory.get() : nullptr;
  std::vector<std::string> ids = board ? board->allLevelSetIDs() : std::vector<std::string>{};
  std::sort(ids.begin(), ids.end(),
            [](const std::string& a, const std::string& b) { return AsciiCase::toLower(a) < AsciiCase::toLower(b); });
  if (!nameFilter.empty()) {
    std::erase_if(ids,
                  [this](const std::string& id) { return !StringExtensions::CaseInsensitiveContains(id, nameFilter); });
  }
  return ids;
}

// Clearing a button before pooling it releases its snapshot. References to destroyed buttons are
// dropped here.
void LevelEditorLoadPanelController::returnEverythingToThePool() {
  for (const auto& button : buttons) {
    if (LevelEditorLoadButton* shown = button.get()) {
      shown->setLevel("");
      shown->gameObject()->setActive(false);
      buttonPool.push_back(button);
    }
  }
  buttons.clear();
}

// Takes the oldest pooled button that still exists and makes a new one only when the pool runs
// out. Null means the recipe gave no usable button.
LevelEditorLoadButton* LevelEditorLoadPanelController::nextButton() {
  LevelEditorLoadButton* button = nullptr;
  while (button == nullptr && !buttonPool.empty()) {
    button = buttonPool.front().get();
    buttonPool.pop_front();
  }
  if (button == nullptr) {
    GameObject* made = instantiate(firstButton, buttonHolder.get());
    button = made ? made->getComponent<LevelEditorLoadButton>() : nullptr;
    if (button == nullptr) return nullptr;
  }
  button->gameObject()->setActive(true);
  // The layout follows sibling order, so a reused button has to move to the end to appear in its
  // place on the page.
  button->transform()->setAsLastSibling();
  buttons.emplace_back(button);
  return button;
}

void LevelEditorLoadPanelController::resetDisplay() {
  stopAllRoutines();
  returnEverythingToThePool();
  // The end is exclusive: a page labelled 20 - 40 shows the positions 20 to 39.
  levelRangeEnd = levelRangeStart + kPageSize;
  if (Text* label = rangeLabel.get())
    label->text = std::to_string(levelRangeStart) + " - " + std::to_string(levelRangeEnd);
  fillPage();
}

void LevelEditorLoadPanelController::fillPage() {
  setActive(spinny, true);
  const std::vector<std::string> ids = levelList();
  for (int p = levelRangeStart; p < levelRangeEnd; ++p) {
    LevelEditorLoadButton* button = nextButton();
    if (button == nullptr) break;
    // Positions past the end of the list get an empty id. With 45 sets and a start of 40, five
    // buttons are filled and fifteen are empty.
    button->setLevel(p < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(p)] : std::string());
  }
  Ref<LevelEditorLoadPanelController> self(this);
  // The panel may be gone by the next frame, so the callback holds a Ref and checks it.
  AnimationHelper::playOnNextFrame(this, [self] {
    if (LevelEditorLoadPanelController* panel = self.get()) setActive(panel->spinny, false);
  });
}

void LevelEditorLoadPanelController::setLevelRangeStart(int newStart) {
  levelRangeStart = std::max(0, newStart);
  Preferences::device().setInt(kRangeStartKey, levelRangeStart);
}

void LevelEditorLoadPanelController::nextButtonWasPressed() {
  setLevelRangeStart(levelRangeStart + kPageSize);
  resetDisplay();
}

void LevelEditorLoadPanelController::prevButtonWasPressed() {
  // From 20 this leads to 0; from 10 it would give -10, which the setter raises to 0.
  setLevelRangeStart(levelRangeStart - kPageSize);
  resetDisplay();
}

void LevelEditorLoadPanelController::inputDidEnter() {
  const InputField* field = nameFilterInput.get();
  nameFilter = field ? field->text() : std::string();
  Preferences::device().setString(kNameFilterKey, nameFilter);
  // A filter can leave fewer sets than the old start, which would show an empty page, so the
  // search begins at the first page.
  setLevelRangeStart(0);
  resetDisplay();
}

void LevelEditorLoadPanelController::levelSetWasSelected(std::string levelSetID) {
  levelSetToLoad = std::move(levelSetID);
  LevelEditorCloseButton::close();
}

}  // namespace carom
