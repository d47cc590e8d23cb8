#pragma once

#include <string_view>

namespace carom {

class LevelEditorPlayfield;

// The snapshot of the set on the board, from the lowest to the highest row holding a tile. A set
// with generated rows is captured ten times, the rows rolled again after each capture, and the
// captures are stacked into one picture with the first as the bottom band.
class LevelEditorBoardSnapshot {
 public:
  static constexpr int kBands = 10;

  static bool snapshotLevelSet(LevelEditorPlayfield& board, std::string_view setID);
};

}  // namespace carom
