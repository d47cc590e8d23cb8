/*
 * Lists the sets of a level as numbered row ranges beside the level's row total. A reset with the
 * totals has to come first, then one addLevelSet per set in playing order, since each range starts
 * where the running row count stands. The label is redrawn after every call, so it is right at
 * each step.
 */
#include "editor/build/LevelEditorLevelSetList.h"

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/details/LevelEditorRowAdvanceIndicators.h"
#include "editor/playfield/LevelSetFiles.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"

namespace carom {

void LevelEditorLevelSetList::reset(int totalRows, int startRowAdvance) {
  lines.clear();
  totalRows_ = totalRows;
  startRowAdvance_ = startRowAdvance;
  rows_ = 0;
  lastWasEmpty_ = false;
  if (LevelEditorRowAdvanceIndicators* marks = advance.get()) {
    marks->reset();
    marks->showAdvance(startRowAdvance, totalRows);
  }
  show();
}

void LevelEditorLevelSetList::addLevelSet(const std::string& setID, int rows, bool generated) {
  // Rows count from 1: with 10 rows already listed, a set of 5 rows becomes "11-15".
  const int first = rows_ + 1;
  rows_ += rows;
  if (setID.empty()) {
    // A run of empty rows makes one line.
    if (lastWasEmpty_) {
      // The run's earlier line gives way to a longer one, and emptyFrom_ keeps its start. After
      // row 10, empty sets of 3 and 2 rows first give "11-13", then "11-15".
      lines.pop_back();
    } else {
      emptyFrom_ = first;
    }
    lines.push_back(std::to_string(emptyFrom_) + "-" + std::to_string(rows_) + "  ---");
  } else {
    lines.push_back(std::to_string(first) + "-" + std::to_string(rows_) + "  " + setID + (generated ? "  *" : ""));
  }
  lastWasEmpty_ = setID.empty();
  show();
}

void LevelEditorLevelSetList::show() {
  Text* label = listLabel.get();
  if (label == nullptr) return;
  std::string text = "ROWS: " + std::to_string(rows_) + " / " + std::to_string(totalRows_) +
                     "   START: " + std::to_string(startRowAdvance_);
  // The first set plays first, so it stands at the bottom.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) text += "\n" + *line;
  label->text = text;
}

void LevelEditorLevelSetList::addWasPressed(bool addNew) {
  InputField* input = setIDInput.get();
  LevelEditorBuildPanel* panel = buildPanel.get();
  if (input == nullptr || panel == nullptr) return;
  const std::string id = LevelSetFiles::normalisedID(input->text());
  if (!LevelSetFiles::isSafeID(id)) return;
  panel->addLevelSet(id, addNew);
  panel->levelSetsDidChange();
  input->setText("");
}

}  // namespace carom
