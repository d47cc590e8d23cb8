#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/MappedList.h"
#include "levels/rows/BlockCountMeta.h"
#include "levels/rows/BlockMeta.h"
#include "levels/rows/BlockPositionsMeta.h"
#include "levels/rows/BlockSetMeta.h"
#include "levels/rows/LevelRowSet.h"
#include "levels/rows/SpecificRowMeta.h"

namespace carom {

class Command;

// The registry of the records rows are generated from: count and position tables, block sets,
// hand-made rows and level sets. It registers their configuration commands, answers the generator's
// and the editor's lookups and reads block spec strings. Owned by the board factory; the registered
// commands refer to it, so it outlives the command registry's use of them. Main thread only.
class ProceduralBlockRowMeta {
 public:
  ProceduralBlockRowMeta();

  // Registers the twelve definition commands with the shared dispatcher.
  void bootstrap();
  // Runs only the definition lines of a text, lower-cased; other lines are skipped.
  void bootstrap(std::string_view rawConfig);

  // Stores an empty set under an id no set has yet.
  LevelRowSet& levelRowSetWithID(std::string_view levelID);
  // The row in force in that set, else that index of the first level set; none when no set has rows.
  std::shared_ptr<LevelRowMeta> levelRowFor(std::string_view levelID, std::int32_t rowIndex);
  std::int32_t totalRowsForLevel(std::string_view levelID);
  std::vector<std::string> allRowSets() const { return levels.keys(); }

  // None when the id is empty, "x" or "none", or names no record.
  std::shared_ptr<BlockCountMeta> blockCountForRow(const LevelRowMeta& levelRow) const;
  std::shared_ptr<BlockPositionsMeta> blockPositionsForRow(const LevelRowMeta& levelRow) const;
  std::shared_ptr<BlockSetMeta> blockSetForRow(const LevelRowMeta& levelRow) const;
  std::shared_ptr<BlockSetMeta> secondaryBlockSetForRow(const LevelRowMeta& levelRow) const;
  std::shared_ptr<SpecificRowMeta> specificForRow(const LevelRowMeta& levelRow) const;
  std::vector<std::string> allPossibleMechanics(const LevelRowMeta& levelRow) const;

  void resetDropRates();

  void updateLevelRow(const std::shared_ptr<LevelRowMeta>& newMeta);
  void removeLevelRow(const LevelRowMeta& metaToRemove);
  void updateBlockSet(const std::shared_ptr<BlockSetMeta>& newMeta) { blockSetMap.Add(newMeta, newMeta->itemID); }
  void updateBlockCount(const std::shared_ptr<BlockCountMeta>& newMeta) { blockCountMap.Add(newMeta, newMeta->itemID); }
  void updateBlockPosition(const std::shared_ptr<BlockPositionsMeta>& newMeta) {
    blockPositionMap.Add(newMeta, newMeta->itemID);
  }
  void updateSpecificRow(const std::shared_ptr<SpecificRowMeta>& newMeta) {
    specificRowMap.Add(newMeta, newMeta->itemID);
  }
  void clearLevelSet(std::string_view levelSetID) { levelRowSetWithID(levelSetID).reset(); }

  // The blocks of one row: its hand-made row, or blocks drawn from its tables (one more when extraBlock is set).
  // A row whose tables cannot be found is empty, with a log line.
  std::vector<BlockMeta> blocksWithRow(const LevelRowMeta& levelRow, bool blobsAllowed, bool extraBlock);
  std::vector<BlockMeta> rowWithSpecificRow(const SpecificRowMeta& specificRow, bool blobsAllowed);
  // One block spec string; none for an empty cell.
  std::optional<BlockMeta> metaWithConfigString(std::optional<std::string_view> hardCodeString,
                                                std::int32_t positionIndex, bool blobsAllowed);

  // Every key is a lower-cased id.
  MappedList<std::shared_ptr<BlockCountMeta>> blockCountMap{8};
  MappedList<std::shared_ptr<BlockPositionsMeta>> blockPositionMap{8};
  MappedList<std::shared_ptr<BlockSetMeta>> blockSetMap{8};
  MappedList<std::shared_ptr<SpecificRowMeta>> specificRowMap{8};
  MappedList<std::shared_ptr<LevelRowSet>> levels{8};

 private:
  using Handler = void (ProceduralBlockRowMeta::*)(Command&);
  struct Definition {
    std::string_view name;
    std::string_view alias;
    Handler handler;
  };
  static const std::vector<Definition>& definitions();

  void defineBlockCount(Command& command);
  void defineBlockPositions(Command& command);
  void defineBlockSetV1(Command& command);
  void defineSpecificRow(Command& command);
  void defineLevelRow(Command& command);
  void clearLevelSet(Command& command);

  std::vector<BlockMeta> drawnRow(bool blobsAllowed, BlockCountMeta& counts, BlockPositionsMeta& positions,
                                  BlockSetMeta& blockSet, BlockSetMeta* secondarySet, bool extraBlock);
  // A lone lock gets its key, a lone key its lock, and a row has at most one key.
  static void filterForLocksAndKeys(std::vector<BlockMeta>& row);
};

}  // namespace carom
