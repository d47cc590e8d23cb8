/*
 * Exercises the panels that choose sets and levels in the editor, by sending the panel messages
 * that a panel stack would send and reading the labels that result. A panel is made by name, given
 * its context, then told that it moves in, at which point it fills its buttons or fields; the
 * context carries callbacks or the level to edit. Page and filter of the set picker live in the
 * device preferences, so they outlast a single opening. The last test checks which names the level
 * store refuses.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/pickers/LevelEditorLoadButton.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/pickers/LevelEditorPickerTemplates.h"
#include "editor/pickers/LevelPanelButton.h"
#include "editor/pickers/LevelSetEditorPanel.h"
#include "editor/pickers/LoadLevelPanel.h"
#include "editor/store/LevelStore.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "tests/editor/EditorFixture.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// The fixture's three sets, "Ice_01", "slice" and forty more: 45 in all.
std::string moreSets() {
  std::string lines;
  std::vector<std::string> ids{"Ice_01", "slice"};
  // The two digits give set_00 to set_39. Only "Ice_01" and "slice" are meant to match the filter
  // "ice", one by its capitalised start and one in the middle of the name.
  for (int i = 0; i < 40; ++i) ids.push_back(fmt::format("set_{:02}", i));
  for (const auto& id : ids)
    lines += "_dlr\t" + id + "\t0\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n";
  return lines;
}

// Loads the larger list of sets and registers the picker templates, so that tests can make panels
// by name.
class Pickers : public testing::EditorTest {
 protected:
  Pickers() {
    board->blockRowControl.bootstrap(std::string(testing::kEditorRows) + moreSets());
    LevelEditorPickerTemplates::registerAll();
  }

  // Gives null when the template cannot be made or lacks the component, so a test can stop at its
  // own null check.
  template <class Panel>
  static Panel* panel(const char* name) {
    GameObject* made = instantiate(name);
    return made ? made->getComponent<Panel>() : nullptr;
  }

  // Reads the names from the button labels, in order. A button with nothing to show appears as an
  // empty string.
  static std::vector<std::string> shownSets(const LevelEditorLoadPanelController& picker) {
    std::vector<std::string> shown;
    for (const auto& button : picker.buttons) shown.push_back(button->levelName->text);
    return shown;
  }
};

TEST_F(Pickers, TheSetPickerPagesByTwentyAndKeepsItsPageAndFilter) {
  // Stored before the panel moves in, because that is when the saved page is taken up.
  Preferences::device().setInt(LevelEditorLoadPanelController::kRangeStartKey, 40);
  auto* picker = panel<LevelEditorLoadPanelController>(LevelEditorLoadPanelController::kPanelName);
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->levelList().size(), 45u);
  picker->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  // A page past the end of the list shows empty buttons.
  std::vector<std::string> shown = shownSets(*picker);
  ASSERT_EQ(shown.size(), 20u);
  // From 40 on, only 5 of the 45 sets are left, so 15 of the 20 buttons stay empty.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), ""), 15);
  EXPECT_EQ(picker->rangeLabel->text, "40 - 60");
  EXPECT_EQ(shown.front(), picker->levelList()[40]);

  // Three steps back from 40 go to 20, to 0 and then stay at 0 instead of going negative.
  picker->prevButtonWasPressed();
  picker->prevButtonWasPressed();
  picker->prevButtonWasPressed();
  EXPECT_EQ(picker->levelRangeStart, 0);
  EXPECT_EQ(Preferences::device().getInt(LevelEditorLoadPanelController::kRangeStartKey, -1), 0);
  picker->nextButtonWasPressed();
  EXPECT_EQ(picker->rangeLabel->text, "20 - 40");
  // Buttons are reused, not made again for every page.
  EXPECT_EQ(picker->buttons.size() + picker->buttonPool.size(), 20u);

  // The filter ignores case and is kept for the next opening, which starts from the first page.
  picker->nameFilterInput->setText("ice");
  picker->inputDidEnter();
  EXPECT_EQ(picker->levelList().size(), 2u);
  for (const std::string& id : picker->levelList()) EXPECT_NE(AsciiCase::toLower(id).find("ice"), std::string::npos);
  EXPECT_EQ(Preferences::device().getString(LevelEditorLoadPanelController::kNameFilterKey), "ice");
  EXPECT_EQ(picker->levelRangeStart, 0);
  // Clears only the picker's own copy. The next move-in has to bring "ice" back from the
  // preferences.
  picker->nameFilter.clear();
  picker->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  EXPECT_EQ(picker->nameFilter, "ice");
  EXPECT_EQ(std::count_if(picker->buttons.begin(), picker->buttons.end(),
                          [](const auto& button) { return !button->levelName->text.empty(); }),
            2);
}

TEST_F(Pickers, TheSetPickerHandsTheChosenSetOrNothingToItsOpenerOnce) {
  auto* picker = panel<LevelEditorLoadPanelController>(LevelEditorLoadPanelController::kPanelName);
  std::vector<std::string> calls;
  // Declared as the exact callback type, because std::any gives a value back only under the type
  // it was stored with. A bare lambda would be stored under its own type.
  const LevelEditorLoadPanelController::Completion record = [&calls](const std::string& id) { calls.push_back(id); };
  picker->gameObject()->sendMessage(PanelMessages::setPanelContext, std::any(record));
  picker->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  // Closing without a choice reports an empty id. The second message shows that the callback is
  // used up after one call.
  picker->gameObject()->sendMessage(PanelMessages::panelDidMoveOut);
  picker->gameObject()->sendMessage(PanelMessages::panelDidMoveOut);
  EXPECT_EQ(calls, std::vector<std::string>{""});

  // The callback has to be handed over again, since the first closing used it up.
  picker->gameObject()->sendMessage(PanelMessages::setPanelContext, std::any(record));
  picker->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  picker->buttons.front()->buttonWasPressed();
  // After a choice, closing must not add an empty id to the one already reported.
  picker->gameObject()->sendMessage(PanelMessages::panelDidMoveOut);
  EXPECT_EQ(calls, (std::vector<std::string>{"", picker->levelList().front()}));
}

TEST_F(Pickers, TheLevelFileListShowsSavedLevelFilesByTheirIds) {
  const auto folder = LevelStore::levelFolder();
  Files::createFolder(folder);
  // Only names of the form level_<id>.txt count: the .meta file has the wrong ending and notes.txt
  // lacks the prefix.
  for (const char* name : {"level_12.txt", "level_12.txt.meta", "notes.txt", "level_3.txt"}) {
    ASSERT_TRUE(Files::writeText(folder / name, "// a level\n"));
  }
  auto* list = panel<LoadLevelPanel>(LoadLevelPanel::kPanelName);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> chosen;
  bool cancelled = false;
  using Context = std::map<std::string, std::any>;
  // Each value is wrapped in the type that the panel asks for, so the labels are std::string and
  // not character pointers.
  list->gameObject()->sendMessage(
      PanelMessages::setPanelContext,
      std::any(Context{
          {"yesButton", std::string("Load")},
          {"noButton", std::string("Back")},
          {"successAction", LoadLevelPanel::Completion([&chosen](const std::string& id) { chosen.push_back(id); })},
          {"cancelAction", LoadLevelPanel::Cancel([&cancelled] { cancelled = true; })}}));
  list->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  // The ids are ordered as text, which puts "12" before "3".
  EXPECT_EQ(list->allLevelFiles(), (std::vector<std::string>{"12", "3"}));
  EXPECT_EQ(list->yesButtonLabel->text, "Load");
  EXPECT_EQ(list->noButtonLabel->text, "Back");
  // The panel holds a fixed 22 buttons, and activeIndex tells how many of them are in use.
  ASSERT_EQ(list->buttons.size(), 22u);
  EXPECT_EQ(list->activeIndex, 2);
  // Paging back from the first page stays on it.
  list->prevWasPressed();
  EXPECT_EQ(list->index_, 0);
  EXPECT_EQ(list->activeIndex, 2);
  list->filterField->setText("3");
  list->FilterFieldEditComplete();
  EXPECT_EQ(list->activeIndex, 1);
  EXPECT_EQ(list->buttons.front()->fileName, "3");
  list->buttons.front()->buttonWasPressed();
  EXPECT_EQ(chosen, std::vector<std::string>{"3"});
  // Cancelling still reaches its own callback after a file has been chosen.
  list->cancelWasPressed();
  EXPECT_TRUE(cancelled);
}

TEST_F(Pickers, TheEntryEditorWritesTheFieldsBackAsTheLevelsEntries) {
  auto level = std::make_shared<LevelMeta>();
  level->levelSets = {"five,twenty", "five"};
  auto* editorPanel = panel<LevelSetEditorPanel>(LevelSetEditorPanel::kPanelName);
  ASSERT_NE(editorPanel, nullptr);
  editorPanel->gameObject()->sendMessage(PanelMessages::setPanelContext, std::any(level));
  editorPanel->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  // There is one field for each entry, not for each set: "five,twenty" stays together in a single
  // field.
  ASSERT_EQ(editorPanel->theFields.size(), 2u);
  EXPECT_EQ(editorPanel->theFields[0]->text(), "five,twenty");
  editorPanel->theFields[1]->setText("twenty");
  // Cancelling leaves the level alone and also keeps the typed text in the field, so the save that
  // follows still writes "twenty".
  editorPanel->cancelWasPressed();
  EXPECT_EQ(level->levelSets, (std::vector<std::string>{"five,twenty", "five"}));
  editorPanel->saveSetsWasPressed();
  EXPECT_EQ(level->levelSets, (std::vector<std::string>{"five,twenty", "twenty"}));
  // Opened again, it shows the fields anew rather than adding to the old ones.
  editorPanel->gameObject()->sendMessage(PanelMessages::panelWillMoveIn);
  // Lets a frame pass before counting, so that work put off until then has been done.
  test.step(1);
  EXPECT_EQ(editorPanel->theFields.size(), 2u);
}

TEST(LevelStoreNames, RefuseIdsThatWouldLeaveTheLevelFolder) {
  // One character over the limit, the shortest name that is too long.
  const std::string tooLong(LevelStore::kMaxNameLength + 1, 'a');
  // Besides paths that lead elsewhere, the list has an empty name, one with a space and a capital
  // letter, and one that is too long. Both save functions must refuse each of them.
  for (const std::string& name :
       {std::string("../x"), std::string("a/b"), std::string(), std::string("Level 1"), tooLong}) {
    EXPECT_FALSE(LevelStore::saveLevelContent("", name, false)) << name;
    EXPECT_FALSE(LevelStore::saveBakeToResources("", name, false)) << name;
  }
}

}  // namespace
}  // namespace carom
