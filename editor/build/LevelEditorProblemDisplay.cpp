/*
 * Copies one problem and its advice into the two labels of a list line, skipping a label that
 * isn't set.
 */
#include "editor/build/LevelEditorProblemDisplay.h"

#include "editor/export/LevelEditorProblemFinder.h"
#include "platform/canvas/Text.h"

namespace carom {

void LevelEditorProblemDisplay::reset(const LevelEditorProblem& theProblem) {
  if (Text* label = error_.get()) label->text = theProblem.problem;
  if (Text* label = solution.get()) label->text = theProblem.solution;
}

}  // namespace carom
