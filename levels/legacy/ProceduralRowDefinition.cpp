/*
 * Turns one config line into weight tables or explicit cells, and from those makes the blocks of a
 * row. With explicit cells the row follows them one by one; otherwise a block count is drawn, then
 * a column and a kind or treasure for each block. Both paths pass parsed block kinds through the
 * same blob rule, which limits how often blobs and oozes appear in a row.
 */
#include "levels/legacy/ProceduralRowDefinition.h"

#include "engine/commands/Command.h"
#include "engine/config/MathExtensions.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/StringExtensions.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/RowLineText.h"

namespace carom {

namespace {

constexpr std::int32_t kBlobCountdown = 6;

const char* const kCounts[] = {"2", "3", "4", "5", "6", "7"};
const char* const kColumns[] = {"-3", "-2", "-1", "0", "1", "2", "3"};
const char* const kTypes[] = {"square",     "angle",          "edge",    "angleedge", "boulder",      "anglesmall",
                              "squarehard", "squareveryhard", "diamond", "rotating",  "iceleftright", "blobgreen"};
const char* const kTreasures[] = {"telescope", "ball_gold", "exploding_box", "exploding_row", "exploding_column",
                                  "score_x2",  "score_x4",  "damage_x2",     "damage_x4",     "collectable"};
// The weights before the cells fill fields 5 to 40: 6 counts from 5, 7 columns from 11, 12 kinds
// from 18, "loot" at 30 and 10 treasures from 31. Adding a key to a table moves this index.
constexpr int kFirstCellArg = 41;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

ProceduralRowDefinition::ProceduralRowDefinition(const Command& line)
    : groupID(RowLineText::textField(line, 1)),
      rowID(RowLineText::textField(line, 2)),
      difficulty(line.intForArg(3)),
      lootWeight(line.intForArg(4)) {
  // Fields are read by position, so the order of these loops and of the key arrays is the line
  // format; swapping two keys would swap their weights in existing lines.
  int arg = 5;
  for (const char* key : kCounts) countTable.addEntry(key, line.intForArg(arg++));
  for (const char* key : kColumns) positionTable.addEntry(key, line.intForArg(arg++));
  for (const char* key : kTypes) typeTable.addEntry(key, line.intForArg(arg++));
  typeTable.addEntry("loot", line.intForArg(arg++));
  for (const char* key : kTreasures) lootTable.addEntry(key, line.intForArg(arg++));
  // A blank cell is kept as an empty string, so the cells after it keep their columns.
  for (int i = kFirstCellArg; i < line.argCount(); ++i) args.push_back(trimmed(*line[i]));
}

std::int32_t ProceduralRowDefinition::nextBlockCount() {
  return MathExtensions::parseInt(std::string_view(countTable.dropLoot(true)), 0);
}

std::int32_t ProceduralRowDefinition::nextColumnPosition() {
  return MathExtensions::parseInt(std::string_view(positionTable.dropLootFromBag()), 0);
}

BlockTreasureType ProceduralRowDefinition::nextBlockTreasure() {
  return BlockTreasure::fastParseBlockTreasure(lootTable.dropLoot(true), BlockTreasureType::none);
}

std::vector<BlockMeta> ProceduralRowDefinition::generateRow(std::int32_t ballCount, std::int32_t activeBlobCountdown) {
  // Explicit cells take precedence over the tables, and ballCount plays no part in such a row.
  if (!args.empty()) return generateSpecificRow(activeBlobCountdown);
  // The column bag is shared between calls, so it is reset before a row draws its positions.
  reset();
  const std::int32_t n = nextBlockCount();
  std::vector<BlockMeta> row;
  for (std::int32_t i = 0; i < n; ++i) {
    BlockMeta meta;
    meta.positionIndex = nextColumnPosition();
    // Each block uses up one of ballCount whether or not the coin toss makes it a ball crate. With
    // ballCount 2 and 4 blocks, the first two are tossed for and the last two come from typeTable.
    if (ballCount > 0) {
      --ballCount;
      if (KuldraRandom::value() > 0.5f) {
        meta.blockType = BlockType::ballCrate;
        meta.treasure = BlockTreasureType::ball_standard;
      }
    } else {
      const std::string type = typeTable.dropLoot(true);
      if (type == "loot") {
        meta.treasure = nextBlockTreasure();
      } else {
        meta.blockType = BlockKinds::fastParseBlockType(type, BlockType::square, true);
        // The countdown is this call's own copy, passed on by reference, so a blob placed here
        // turns later ones in the row to ice without the caller seeing it.
        applyBlobRule(meta, activeBlobCountdown);
      }
    }
    row.push_back(std::move(meta));
  }
  return row;
}

std::vector<BlockMeta> ProceduralRowDefinition::generateSpecificRow(std::int32_t activeBlobCountdown) {
  std::vector<BlockMeta> row;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& cell = args[i];
    if (cell == "none") continue;
    BlockMeta meta;
    // The cell index gives the column: cell 0 is column -3, cell 3 the middle and cell 6 column 3.
    // Skipped "none" cells still count.
    meta.positionIndex = static_cast<std::int32_t>(i) - 3;
    if (StringExtensions::StartsWithFast(cell, "t:")) {
      std::string name = cell;
      // Removes each "t:" in the cell, not just the leading one.
      for (auto at = name.find("t:"); at != std::string::npos; at = name.find("t:")) name.erase(at, 2);
      meta.treasure = BlockTreasure::fastParseBlockTreasure(trimmed(name), BlockTreasureType::none);
    } else {
      const auto colon = cell.find(':');
      meta.blockType = BlockKinds::fastParseBlockType(cell.substr(0, colon), BlockType::square, true);
      if (colon != std::string::npos) {
        // The secondary kind ends at a second colon or at the end of the cell. In "square:gem:x"
        // the colons are at 6 and 10, so 3 characters, "gem", are taken. Without a second colon
        // the count is huge and substr cuts it to the text left.
        const auto secondEnd = cell.find(':', colon + 1);
        meta.blockTypeSecondary =
            BlockKinds::fastParseBlockType(cell.substr(colon + 1, secondEnd - colon - 1), BlockType::none, true);
      }
      applyBlobRule(meta, activeBlobCountdown);
    }
    row.push_back(std::move(meta));
  }
  return row;
}

// The countdown is not lowered here: once a blob has set it to 6, it stays positive for the rest
// of the row.
void ProceduralRowDefinition::applyBlobRule(BlockMeta& meta, std::int32_t& blobCountdown) {
  if (meta.blockType != BlockType::blobGreen && meta.blockType != BlockType::ooze) return;
  if (blobCountdown > 0) {
    meta.blockType = BlockType::iceLeftRight;
  } else {
    blobCountdown = kBlobCountdown;
  }
}

}  // namespace carom
