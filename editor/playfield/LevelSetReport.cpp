/*
 * Builds the text that lists each level set with the levels using it, the unused sets gathered
 * ahead of the used ones.
 */
#include "editor/playfield/LevelSetReport.h"

#include <algorithm>

#include "engine/text/AsciiCase.h"

namespace carom {

std::string LevelSetReport::build(std::vector<std::string> setIDs, const LevelsUsingSet& levelsUsing) {
  std::stable_sort(setIDs.begin(), setIDs.end(), [](const std::string& a, const std::string& b) {
    return AsciiCase::toLower(a) < AsciiCase::toLower(b);
  });
  std::string unused;
  std::string used;
  for (std::size_t i = 0; i < setIDs.size(); ++i) {
    const std::vector<std::string> levels = levelsUsing(setIDs[i]);
    std::string& section = levels.empty() ? unused : used;
    if (i > 0) section += "\n";
    section += setIDs[i] + ":";
    if (levels.empty()) {
      section += "[NONE] ***";
      continue;
    }
    section += "[";
    // Levels "one" and "two" of the set "cave" come out as cave:["one","two"]; only the first name
    // goes without a leading comma.
    for (std::size_t l = 0; l < levels.size(); ++l) section += (l ? ",\"" : "\"") + levels[l] + "\"";
    section += "]";
  }
  return unused + "\n" + used;
}

}  // namespace carom
