#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/rows/BlockMeta.h"

namespace carom {

class ProceduralLevelFactory;
struct LevelBuildState;

// The level editor's view of the board factory: the score estimate of a list of level sets, the rows
// of one set composed without building blocks, and the double-block check. A part of the factory,
// which forwards these operations here.
class LevelEditorBuild {
 public:
  LevelEditorBuild(ProceduralLevelFactory& board, LevelBuildState& state) : board_(board), state_(state) {}
  LevelEditorBuild(const LevelEditorBuild&) = delete;
  LevelEditorBuild& operator=(const LevelEditorBuild&) = delete;

  // The estimate leaves the factory's level sets empty.
  std::int32_t calculateMinimumLevelScore(const std::vector<std::string>& levelSetList, std::int32_t hpOffset);
  std::vector<std::vector<BlockMeta>> buildLevelInEditor(std::optional<std::string_view> levelName);
  // Logs every cell two active blocks share.
  void checkForDoubleUpBlocks() const;

 private:
  ProceduralLevelFactory& board_;
  LevelBuildState& state_;
};

}  // namespace carom
