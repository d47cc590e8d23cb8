#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

class LevelMeta;
class ProceduralLevelFactory;

// What a level uses, read from the rows it plays up to its third star: the mechanics, the
// modifiers and the recommended boosts, with its objective.
class LevelEditorSummary {
 public:
  LevelEditorSummary(const LevelMeta& theLevel, ProceduralLevelFactory& board);

  // The tag of a block type, treasure or mechanic name.
  static std::string mechanicForString(std::string_view thing);
  // Id, objective, rows, mechanics and modifiers, separated by tabs.
  std::string toString() const;

  std::vector<std::string> mechs;
  std::vector<std::string> mods;
  std::string objective;
  std::string levelID;
  int levelRows = 0;

 private:
  void collect(std::vector<std::string>& tags, std::string_view thing);
};

}  // namespace carom
