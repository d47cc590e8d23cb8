/*
 * Stores definition records by id and builds rows of blocks from them. Configuration lines arrive
 * either through handlers registered with the dispatcher or as one text read line by line, and
 * both ways use the same definitions list. Level rows refer to their tables by id, and these ids
 * are resolved only when a row is built, so definitions may come in any order but must be loaded
 * before building. blocksWithRow then takes the hand-placed path or the drawn path, and both end
 * in filterForLocksAndKeys. Drawing uses up bags in the shared records; resetDropRates refills
 * them.
 */
#include "levels/rows/ProceduralBlockRowMeta.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/StringExtensions.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"

namespace carom {

namespace {

constexpr std::string_view kLog = "[ProceduralBlockRowMeta] ";

// Splits at each colon and returns at least one part, so callers may read parts[0] without a
// check; "a::b" gives "a", "" and "b". The parts are views into the text, which must outlive them.
std::vector<std::string_view> splitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', start)) {
    parts.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// These ids stand for no table, so recordFor answers null without a lookup.
bool namesNoTable(const std::string& id) { return id.empty() || id == "x" || id == "none"; }

template <class T>
std::shared_ptr<T> recordFor(const MappedList<std::shared_ptr<T>>& map, const std::string& id) {
  return namesNoTable(id) ? nullptr : map.itemWithKey(id);
}

// Records an error on the command when the id is missing or empty. The define handlers then build
// no record and leave the maps as they were.
bool requireID(Command& command) {
  if (command[1] && !command[1]->empty()) return true;
  command.setError("a definition line needs an id");
  return false;
}

}  // namespace

ProceduralBlockRowMeta::ProceduralBlockRowMeta() = default;

const std::vector<ProceduralBlockRowMeta::Definition>& ProceduralBlockRowMeta::definitions() {
  // The list is built once and never changed, so the handler pointers that the text loader takes
  // into it stay valid.
  static const std::vector<Definition> list = {
      {"defineblockcount", "_dbc", &ProceduralBlockRowMeta::defineBlockCount},
      {"defineblockpositions", "_dbp", &ProceduralBlockRowMeta::defineBlockPositions},
      {"defineblockset", "_dbsv1", &ProceduralBlockRowMeta::defineBlockSetV1},
      {"definespecificrow", "_dsr", &ProceduralBlockRowMeta::defineSpecificRow},
      {"definelevelrow", "_dlr", &ProceduralBlockRowMeta::defineLevelRow},
      {"clearlevelset", "_cls", &ProceduralBlockRowMeta::clearLevelSet},
  };
  return list;
}

void ProceduralBlockRowMeta::bootstrap() {
  auto& dispatch = CommandDispatch::dispatcher();
  const auto handlerFor = [this](Handler handler) {
    // The registered function captures this object by pointer, so the object must outlive any
    // dispatch to it.
    return [this, handler](Command& command) { (this->*handler)(command); };
  };
  for (const auto& definition : definitions())
    dispatch.registerFunction(definition.name, handlerFor(definition.handler));
  for (const auto& definition : definitions())
    dispatch.registerFunction(definition.alias, handlerFor(definition.handler));
}

void ProceduralBlockRowMeta::bootstrap(std::string_view rawConfig) {
  std::size_t start = 0;
  // The test includes equality so that a last line without a newline is still read. For "a\nb" the
  // size is 3: the lines start at 0 and 2, then start becomes 4 and the loop ends.
  while (start <= rawConfig.size()) {
    // At the last line find returns npos, and the minimum turns that into the end of the text.
    const std::size_t end = std::min(rawConfig.find('\n', start), rawConfig.size());
    Command line(rawConfig.substr(start, end - start), true, true, false);
    start = end + 1;
    const Handler* handler = nullptr;
    // Full names are tried before aliases. The loops run on after a hit, and the null test is what
    // keeps the first match.
    for (const bool alias : {false, true}) {
      for (const auto& definition : definitions()) {
        if (handler == nullptr &&
            StringExtensions::StartsWithFast(line.commandName(), alias ? definition.alias : definition.name)) {
          handler = &definition.handler;
        }
      }
    }
    // Blank lines and lines with other commands are passed over without a message. A failed
    // definition is logged, and the lines after it are still read.
    if (handler == nullptr) continue;
    (this->**handler)(line);
    if (!line.success) KDebug::LogError("Command Failed: " + line.error);
  }
}

void ProceduralBlockRowMeta::defineBlockCount(Command& command) {
  if (requireID(command)) updateBlockCount(std::make_shared<BlockCountMeta>(command));
}

void ProceduralBlockRowMeta::defineBlockPositions(Command& command) {
  if (requireID(command)) updateBlockPosition(std::make_shared<BlockPositionsMeta>(command));
}

void ProceduralBlockRowMeta::defineBlockSetV1(Command& command) {
  if (requireID(command)) updateBlockSet(std::make_shared<BlockSetMeta>(command));
}

void ProceduralBlockRowMeta::defineSpecificRow(Command& command) {
  if (requireID(command)) updateSpecificRow(std::make_shared<SpecificRowMeta>(command));
}

void ProceduralBlockRowMeta::defineLevelRow(Command& command) {
  if (requireID(command)) updateLevelRow(std::make_shared<LevelRowMeta>(command));
}

void ProceduralBlockRowMeta::clearLevelSet(Command& command) {
  const auto id = command[1];
  // Unlike the define handlers, a line without an id does nothing here and sets no error.
  if (id && !id->empty()) clearLevelSet(*id);
}

// Looking up an unknown level adds an empty set under its id, so even the reading methods that
// call this can grow the map. The map shares ownership of the set, which keeps the returned
// reference valid while the entry stays.
LevelRowSet& ProceduralBlockRowMeta::levelRowSetWithID(std::string_view levelID) {
  if (auto found = levels.itemWithKey(levelID)) return *found;
  auto created = std::make_shared<LevelRowSet>();
  levels.Add(created, levelID);
  return *created;
}

std::shared_ptr<LevelRowMeta> ProceduralBlockRowMeta::levelRowFor(std::string_view levelID, std::int32_t rowIndex) {
  if (auto row = levelRowSetWithID(levelID).rowAtIndex(rowIndex)) return row;
  // A level without rows borrows from the first set in the map; the result is null when that one
  // is empty too.
  return levels.Count() > 0 ? levels[0]->rowAtIndex(rowIndex) : nullptr;
}

std::int32_t ProceduralBlockRowMeta::totalRowsForLevel(std::string_view levelID) {
  // Counts up to the highest index, gaps included: rows 0 and 9 give 10. A level without rows
  // gives 1, because maxRowIndex is 0 for an empty set.
  return levelRowSetWithID(levelID).maxRowIndex() + 1;
}

std::shared_ptr<BlockCountMeta> ProceduralBlockRowMeta::blockCountForRow(const LevelRowMeta& levelRow) const {
  return recordFor(blockCountMap, levelRow.countID);
}

std::shared_ptr<BlockPositionsMeta> ProceduralBlockRowMeta::blockPositionsForRow(const LevelRowMeta& levelRow) const {
  return recordFor(blockPositionMap, levelRow.positionID);
}

std::shared_ptr<BlockSetMeta> ProceduralBlockRowMeta::blockSetForRow(const LevelRowMeta& levelRow) const {
  return recordFor(blockSetMap, levelRow.blockSetID);
}

std::shared_ptr<BlockSetMeta> ProceduralBlockRowMeta::secondaryBlockSetForRow(const LevelRowMeta& levelRow) const {
  return recordFor(blockSetMap, levelRow.secondaryBlockSetID);
}

std::shared_ptr<SpecificRowMeta> ProceduralBlockRowMeta::specificForRow(const LevelRowMeta& levelRow) const {
  return recordFor(specificRowMap, levelRow.specificID);
}

std::vector<std::string> ProceduralBlockRowMeta::allPossibleMechanics(const LevelRowMeta& levelRow) const {
  std::vector<std::string> mechanics;
  // The braced list holds shared pointers, which keep both sets alive while their type lists are
  // read. A kind present in both sets appears twice in the result.
  for (const auto& set : {blockSetForRow(levelRow), secondaryBlockSetForRow(levelRow)}) {
    if (!set) continue;
    const auto& types = set->allTypeStrings();
    mechanics.insert(mechanics.end(), types.begin(), types.end());
  }
  return mechanics;
}

void ProceduralBlockRowMeta::resetDropRates() {
  for (const auto& set : blockSetMap) {
    // Both the shuffle bag and the table's own bag are reset, since a set draws from one or the
    // other.
    set->resetBag();
    set->resetTypeTable();
  }
  for (const auto& counts : blockCountMap) counts->resetCountTable();
  for (const auto& positions : blockPositionMap) positions->resetPositionTable();
}

void ProceduralBlockRowMeta::updateLevelRow(const std::shared_ptr<LevelRowMeta>& newMeta) {
  // A level row's itemID is the id of its level set, not of the row; within the set the row is
  // identified by rowIndex.
  levelRowSetWithID(newMeta->itemID).updateRow(newMeta);
}

void ProceduralBlockRowMeta::removeLevelRow(const LevelRowMeta& metaToRemove) {
  levelRowSetWithID(metaToRemove.itemID).removeRow(metaToRemove);
}

std::vector<BlockMeta> ProceduralBlockRowMeta::blocksWithRow(const LevelRowMeta& levelRow, bool blobsAllowed,
                                                             bool extraBlock) {
  // The specific row is looked up before any table. An id that names no record gives an empty row,
  // not a drawn one, while an empty id or "none" goes on to the tables.
  if (auto specific = specificRowMap.itemWithKey(levelRow.specificID))
    return rowWithSpecificRow(*specific, blobsAllowed);
  if (!levelRow.specificID.empty() && levelRow.specificID != "none") {
    KDebug::LogError(std::string(kLog) + "Failed to load specific row ID '" + levelRow.specificID +
                     "' for level row '" + levelRow.itemID + "'");
    return {};
  }
  auto counts = blockCountMap.itemWithKey(levelRow.countID);
  if (!counts) {
    KDebug::LogError(std::string(kLog) + "Cannot find count '" + levelRow.countID + "' for level row '" +
                     levelRow.itemID + "'");
    // A missing count is replaced by a default record so that the row can still be drawn; drawnRow
    // raises the number to at least one block.
    counts = std::make_shared<BlockCountMeta>();
  }
  const auto positions = blockPositionMap.itemWithKey(levelRow.positionID);
  if (!positions) {
    KDebug::LogError(std::string(kLog) + "Cannot find position '" + levelRow.positionID + "' for level row '" +
                     levelRow.itemID + "'");
  }
  const auto blockSet = blockSetMap.itemWithKey(levelRow.blockSetID);
  if (!blockSet) {
    KDebug::LogError(std::string(kLog) + "Cannot find block set '" + levelRow.blockSetID + "' for level row '" +
                     levelRow.itemID + "'");
  }
  const auto secondarySet = blockSetMap.itemWithKey(levelRow.secondaryBlockSetID);
  // Without columns or kinds nothing can be drawn: the row stays empty and the build goes on.
  if (!positions || !blockSet) return {};
  // The secondary set may be null, in which case blocks without a fixed inner kind get none. The
  // local shared pointers keep the records alive during the call.
  return drawnRow(blobsAllowed, *counts, *positions, *blockSet, secondarySet.get(), extraBlock);
}

std::vector<BlockMeta> ProceduralBlockRowMeta::drawnRow(bool blobsAllowed, BlockCountMeta& counts,
                                                        BlockPositionsMeta& positions, BlockSetMeta& blockSet,
                                                        BlockSetMeta* secondarySet, bool extraBlock) {
  // Each row starts with a full shuffle bag, so what an earlier row drew has no effect on it.
  if (blockSet.useShuffleBag) blockSet.resetBag();
  // A row has seven columns, so a count of 7 with an extra block stays 7, and a count of 0 becomes
  // 1.
  const std::int32_t n = std::clamp(counts.newBlockCount() + (extraBlock ? 1 : 0), 1, 7);
  std::vector<BlockMeta> row;
  row.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    BlockMeta meta;
    // Only the first block resets the bag. Resetting for each block would put used columns back
    // and let two blocks land in the same one.
    meta.positionIndex = positions.newColumnPosition(i == 0);
    // The text needs its own variable because parts holds views into it.
    const std::string typeText = blockSet.newBlockType(blobsAllowed);
    const auto parts = splitParts(typeText);
    meta.blockType = BlockKinds::fastParseBlockType(parts[0], BlockType::square, true);
    // A kind alone or followed by ":none" leaves the inner kind to the secondary set. Any other
    // second part fixes the inner kind, and the secondary set is not drawn from.
    if (parts.size() == 1 || (parts.size() == 2 && parts[1] == "none")) {
      meta.blockTypeSecondary = BlockType::none;
      if (secondarySet != nullptr && BlockKinds::blockTypeCanHaveSecondaryBlock(meta.blockType)) {
        const std::string secondary = secondarySet->newSecondaryType(meta.blockType);
        meta.blockTypeSecondary = BlockKinds::fastParseBlockType(splitParts(secondary)[0], BlockType::square, true);
      }
    } else {
      meta.blockTypeSecondary = BlockKinds::fastParseBlockType(parts[1], BlockType::none, true);
    }
    meta.treasure = BlockTreasureType::none;
    // These two kinds carry the matching treasure, which blockTypeForDisplay and
    // EqualsIgnoringPosition read.
    if (meta.blockType == BlockType::pineapple) meta.treasure = BlockTreasureType::pineapple;
    if (meta.blockType == BlockType::gem) meta.treasure = BlockTreasureType::gem;
    // An outer kind of none around knock or polymorph would leave the block without a main kind,
    // so the inner kind moves out and its place is cleared.
    if (meta.blockType == BlockType::none &&
        (meta.blockTypeSecondary == BlockType::knock || meta.blockTypeSecondary == BlockType::polymorph)) {
      meta.blockType = meta.blockTypeSecondary;
      meta.blockTypeSecondary = BlockType::none;
    }
    row.push_back(std::move(meta));
  }
  // Locks and keys can be balanced only once the whole row is known, because each block was drawn
  // without regard to the others.
  filterForLocksAndKeys(row);
  return row;
}

std::vector<BlockMeta> ProceduralBlockRowMeta::rowWithSpecificRow(const SpecificRowMeta& specificRow,
                                                                  bool blobsAllowed) {
  std::vector<BlockMeta> row;
  for (std::int32_t p = -3; p <= 3; ++p) {
    // Columns without a block are left out, so the row can be shorter than seven or empty;
    // positionIndex, not the place in the vector, tells the column.
    if (auto meta = metaWithConfigString(specificRow.blockAtPosition(p), p, blobsAllowed))
      row.push_back(std::move(*meta));
  }
  filterForLocksAndKeys(row);
  return row;
}

// Reads one column's text: a kind or a prefixed form, then an optional inner kind, then an
// optional angle. "square:45" gives a square with angle 45 and randomAngle off. With an inner kind
// before the number, the number goes to secondaryAngle instead.
std::optional<BlockMeta> ProceduralBlockRowMeta::metaWithConfigString(std::optional<std::string_view> hardCodeString,
                                                                      std::int32_t positionIndex, bool blobsAllowed) {
  if (!hardCodeString || hardCodeString->empty() || *hardCodeString == "none") return std::nullopt;
  BlockMeta meta;
  meta.positionIndex = positionIndex;
  meta.blockType = BlockType::none;
  const auto parts = splitParts(*hardCodeString);
  // A missing part reads as empty text, so a bare "t" or "s" does not reach past the end of the
  // vector.
  const auto partAt = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
  std::size_t next = 0;
  if (parts[0] == "t") {
    meta.treasure = BlockTreasure::fastParseBlockTreasure(partAt(1), BlockTreasureType::none);
    meta.blockType = BlockType::square;
    // next is the first part not yet used: 2 after a prefix with its id, 1 after a plain kind.
    next = 2;
  } else if (parts[0] == "s") {
    const auto blockSet = blockSetMap.itemWithKey(partAt(1));
    if (!blockSet) {
      KDebug::LogError("CANNOT FIND BLOCK SET: " + std::string(partAt(1)));
      return std::nullopt;
    }
    // The block shares ownership of the set it was drawn from. The kind itself is drawn anew each
    // time the row is built.
    meta.proceduralBlockSet = blockSet;
    meta.blockType = BlockKinds::fastParseBlockType(blockSet->newBlockType(blobsAllowed), BlockType::square, true);
    next = 2;
  } else if (parts[0] == "l") {
    // The editor writes a gift crate as "l:" and its loot id.
    meta.blockType = BlockType::giftCrate;
    next = 2;
  } else {
    meta.blockType = BlockKinds::fastParseBlockType(parts[0], BlockType::square, true);
    next = 1;
  }
  bool hasSecondary = false;
  if (next < parts.size()) {
    // Text that is no kind comes back as none, and next then stays on it so that the angle step
    // below can read the same part.
    const BlockType secondary = BlockKinds::fastParseBlockType(parts[next], BlockType::none, false);
    if (secondary != BlockType::none) {
      meta.blockTypeSecondary = secondary;
      hasSecondary = true;
      ++next;
    }
  }
  if (next < parts.size()) {
    const float angle = MathExtensions::parseFloat(parts[next], 0.0f);
    (hasSecondary ? meta.secondaryAngle : meta.angle) = angle;
    // A part read as an angle turns the random angle off, even when its value is 0.
    meta.randomAngle = false;
  }
  // A block holding its own kind is reduced to a plain one.
  if (meta.blockTypeSecondary == meta.blockType) meta.blockTypeSecondary = BlockType::none;
  return meta;
}

// Leaves a row with neither locks nor keys, or with exactly one key and at least one lock. Only
// main kinds are counted; a lock or key as inner kind plays no part.
void ProceduralBlockRowMeta::filterForLocksAndKeys(std::vector<BlockMeta>& row) {
  const auto count = [&](BlockType type) {
    return std::count_if(row.begin(), row.end(), [type](const BlockMeta& m) { return m.blockType == type; });
  };
  const auto locks = count(BlockType::lockBlock);
  const auto keys = count(BlockType::keyBlock);
  const auto become = [](BlockMeta& meta, BlockType type) {
    meta.blockType = type;
    // Clearing the treasure matters because blockTypeForDisplay prefers it: a gem turned into a
    // key would otherwise still show its treasure's kind.
    meta.treasure = BlockTreasureType::none;
  };
  // An empty row also leaves here, so the code below may rely on at least one block.
  if ((keys == 0 && locks == 0) || (keys == 1 && locks >= 1)) return;
  if (keys >= 2) {
    bool firstKeySeen = false;
    for (auto& meta : row) {
      if (meta.blockType != BlockType::keyBlock) continue;
      // The first key stays and the later ones become locks, so three keys turn into one key and
      // two locks.
      if (firstKeySeen) become(meta, BlockType::lockBlock);
      firstKeySeen = true;
    }
    return;
  }
  if (row.size() == 1) {
    // A lone lock or key has no room for its partner, so it becomes a hard square.
    become(row[0], BlockType::squareHard);
  } else if (locks == 1) {
    const auto free =
        std::find_if(row.begin(), row.end(), [](const BlockMeta& m) { return m.blockType != BlockType::lockBlock; });
    // The search cannot fail: the row has at least two blocks and exactly one of them is a lock.
    become(*free, BlockType::keyBlock);
  } else if (locks >= 2) {
    // The key may replace any block, even a lock; with two or more locks at least one remains.
    become(row[static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<std::int32_t>(row.size())))],
           BlockType::keyBlock);
  } else {
    // Here the row has one key, no lock and at least two blocks, so the first block that is not
    // the key exists and becomes the lock.
    const auto free =
        std::find_if(row.begin(), row.end(), [](const BlockMeta& m) { return m.blockType != BlockType::keyBlock; });
    become(*free, BlockType::lockBlock);
  }
}

}  // namespace carom
