/*
 * Compares the rows in a level's sets with the rows its third star asks for, and reports or cuts
 * what does not fit. Both checks and the trim walk the entries in order, split each into set ids
 * and add up the row counts from the board, so the order of the sets decides which ones count as
 * surplus.
 */
#include "editor/export/LevelEditorProblemFinder.h"

#include <fmt/format.h>

#include "editor/export/LevelSetIds.h"
#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"

namespace carom {

std::string LevelEditorProblem::description() const {
  return fmt::format("[{0}] {1} - {2}", levelID, problem, solution);
}

std::int32_t LevelEditorProblemFinder::rowsIn(std::string_view setID) { return board_.rowsInLevelSet(setID); }

void LevelEditorProblemFinder::generateProblemReport(const std::vector<const LevelMeta*>& catalogue) {
  for (const LevelMeta* level : catalogue) {
    if (level != nullptr) generateReportForLevel(*level);
  }
}

void LevelEditorProblemFinder::checkForNotEnoughRows(const LevelMeta& theLevel) {
  std::int64_t have = 0;
  for (const std::string& entry : theLevel.levelSets) {
    for (const std::string& id : LevelSetIds::split(entry)) have += rowsIn(id);
  }
  const int need = theLevel.rowsToStar(3);
  if (have < need) {
    createProblem(
        theLevel.itemID, "Not enough rows",
        fmt::format("Need to add more level sets, or reduce the required rows. Have {}, need {}", have, need));
  }
}

void LevelEditorProblemFinder::checkForUnreachableLevelSet(const LevelMeta& theLevel) {
  const int need = theLevel.rowsToStar(3);
  std::int64_t total = 0;
  for (const std::string& entry : theLevel.levelSets) {
    for (const std::string& id : LevelSetIds::split(entry)) {
      // Tested before the set's own rows are added: needing 30 with sets of 15, the third set
      // finds 30 and is reported, once per level.
      if (total >= need) {
        createProblem(theLevel.itemID, "Unreachable Sets", "Remove extra level sets, or increase the required rows");
        return;
      }
      total += rowsIn(id);
    }
  }
}

void LevelEditorProblemFinder::createProblem(std::string_view levelID, std::string_view problem,
                                             std::string_view solution) {
  problems.push_back({std::string(levelID), std::string(problem), std::string(solution)});
  KDebug::LogOrange(problems.back().description());
}

void LevelEditorProblemFinder::trimLevelSets(LevelMeta& theLevel) {
  const int need = theLevel.rowsToStar(3);
  std::int64_t total = 0;
  for (std::string& entry : theLevel.levelSets) {
    std::vector<std::string> kept;
    for (std::string& id : LevelSetIds::split(entry)) {
      // A set is kept until the total has passed the need: needing 30 with sets of 15, the third
      // still stays and the fourth goes.
      if (total > need) continue;
      // Counted before the move, after which id can no longer be relied on to hold the name.
      total += rowsIn(id);
      kept.push_back(std::move(id));
    }
    // An entry that lost all its ids stays in the list, so levelSets keeps its length.
    entry = LevelSetIds::join(kept);
  }
}

}  // namespace carom
