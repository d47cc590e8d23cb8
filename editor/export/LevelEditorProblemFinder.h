#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class LevelMeta;
class ProceduralLevelFactory;

struct LevelEditorProblem {
  std::string levelID;
  std::string problem;
  std::string solution;
  // "[level] problem - solution"
  std::string description() const;
};

// Finds level sets that cannot give a level its rows, and trims the sets a level never reaches.
// Row counts come from the board's registry.
class LevelEditorProblemFinder {
 public:
  explicit LevelEditorProblemFinder(ProceduralLevelFactory& board) : board_(board) {}

  void reset() { problems.clear(); }
  void generateReportForLevel(const LevelMeta& theLevel) { checkForNotEnoughRows(theLevel); }
  void generateProblemReport(const std::vector<const LevelMeta*>& catalogue);
  void checkForNotEnoughRows(const LevelMeta& theLevel);
  void checkForUnreachableLevelSet(const LevelMeta& theLevel);
  void createProblem(std::string_view levelID, std::string_view problem, std::string_view solution);

  // Drops every set id that starts after the rows of the third star; an entry may end up empty.
  void trimLevelSets(LevelMeta& theLevel);

  std::vector<LevelEditorProblem> problems;

 private:
  std::int32_t rowsIn(std::string_view setID);

  ProceduralLevelFactory& board_;
};

}  // namespace carom
